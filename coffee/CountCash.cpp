/*
 * Carries the Cash amount that PlayerTigger adds on touching a pickup; _CountCash holds the
 * instance created last.
 */
#include "coffee/CountCash.h"

#include "core/Registration.h"

core::Ref<CountCash> CountCash::_CountCash;

void CountCash::onCreated() { _CountCash = this; }

void CountCash::describe(core::TypeBuilder<CountCash>& t) { t.field("Cash", &CountCash::Cash); }

SNACKBOX_REGISTER(CountCash, "CountCash");
