#include "coffee/brushctr.h"

#include "core/Registry.h"

void brushctr::describe(core::TypeBuilder<brushctr>& t) { t.field("mat", &brushctr::mat); }

SNACKBOX_REGISTER(brushctr, "brushctr");
