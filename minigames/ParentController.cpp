/*
 * Registers the counter component and exposes its single field to the engine by name.
 */
#include "minigames/ParentController.h"

#include "core/Registration.h"

void ParentController::describe(core::TypeBuilder<ParentController>& t) {
    t.field("childCounter", &ParentController::childCounter);
}

SNACKBOX_REGISTER(ParentController, "ParentController");
