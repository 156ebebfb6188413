/*
 * Finds its child object named "cup2" at start and keeps it, replacing whatever the field held.
 */
#include "coffee/cupChange.h"

#include "core/Registration.h"

void cupChange::onStarted() { Cup2 = gameObject().findChild("cup2"); }

void cupChange::describe(core::TypeBuilder<cupChange>& t) { t.field("Cup2", &cupChange::Cup2); }

SNACKBOX_REGISTER(cupChange, "cupChange");
