/*
 * Grows a snake one part at a time: GrowSnake clones the body template, appends the clone to the
 * list and marks the moment with a sound and a squash. describe exposes the settings and that
 * operation by name.
 */
#include "minigames/CubeController.h"

#include "core/Registration.h"

#include "shell/Feedback.h"

void CubeController::GrowSnake() {
    bodyPartrs.emplace_back(&core::engine().clone(bodyPrefab.get()));
    shell::playSound("toys_grow");
    // The clone was appended last, so back() is the new part.
    shell::squash(*bodyPartrs.back(), 0.3f);
}

void CubeController::describe(core::TypeBuilder<CubeController>& t) {
    t.field("MoveSpeed", &CubeController::MoveSpeed)
        .field("SteerSpeed", &CubeController::SteerSpeed)
        .field("Steerdirection", &CubeController::Steerdirection)
        .field("gap", &CubeController::gap)
        .field("bodyPrefab", &CubeController::bodyPrefab)
        .field("bodyPartrs", &CubeController::bodyPartrs)
        .field("positionHistory", &CubeController::positionHistory)
        .op("GrowSnake", &CubeController::GrowSnake);
}

SNACKBOX_REGISTER(CubeController, "CubeController");
