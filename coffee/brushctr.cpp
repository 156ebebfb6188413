/*
 * Registers the station and its mat field; it has no frame logic.
 */
#include "coffee/brushctr.h"

void brushctr::describe(core::TypeBuilder<brushctr>& t) { t.field("mat", &brushctr::mat); }

SNACKBOX_REGISTER(brushctr, "brushctr");
