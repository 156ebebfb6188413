/*
 * Holds one material, mat, and registers it as a field.
 */
#include "coffee/brushctr.h"

#include "core/Registration.h"

void brushctr::describe(core::TypeBuilder<brushctr>& t) { t.field("mat", &brushctr::mat); }

SNACKBOX_REGISTER(brushctr, "brushctr");
