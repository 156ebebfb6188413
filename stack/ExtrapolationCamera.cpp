/*
 * Splits the work between two hooks that share extrapolatedPos: the physics step measures the
 * target's movement and smooths a point ahead of it, and the late frame turns and moves the camera
 * towards that point.
 */
#include "stack/ExtrapolationCamera.h"

#include <glm/geometric.hpp>

#include "core/Registration.h"

namespace SandwichStack {

void ExtrapolationCamera::onStarted() {
    if (!target) return;
    lastPosition = target->position();
}

void ExtrapolationCamera::onPhysicsStep() {
    if (!target) return;
    core::Vec3 here = target->position();
    core::Vec3 v = here - lastPosition;
    v.y = 0;  // the look-ahead stays horizontal
    // v is the distance covered in one physics step, not a speed per second: 0.1 a step with
    // extrapolation 10 looks 1 unit ahead.
    core::Vec3 goal = here + v * extrapolation;
    // smoothness is the share of the old gap that is kept: 0.8 closes a fifth per step, and 1
    // never moves.
    extrapolatedPos = goal + (extrapolatedPos - goal) * core::clamp01(smoothness);
    lastPosition = here;
}

void ExtrapolationCamera::onLateFrame() {
    if (!target) return;
    core::Vec3 d = extrapolatedPos - transform().position();
    // A zero vector gives no direction to look in.
    if (glm::length(d) > 0)
        transform().setRotation(
            core::nlerp(transform().rotation(), core::lookRotation(d), core::clamp01(rotationalSpeed)));
    d.y = 0;
    float length = glm::length(d);
    // Nearer than distanceFromTarget the factor turns negative and the camera backs away. Height
    // stays, as d.y is 0.
    if (length > 0)
        transform().setPosition(transform().position() + (d / length) * (length - distanceFromTarget) * linearSpeed);
}

void ExtrapolationCamera::Teleport(core::Vec3 position, core::Quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    if (!target) return;
    // Restarted here, or a target moved along with the camera would count its jump as one huge
    // step.
    lastPosition = target->position();
    extrapolatedPos = lastPosition;
}

void ExtrapolationCamera::describe(core::TypeBuilder<ExtrapolationCamera>& t) {
    t.field("target", &ExtrapolationCamera::target)
        .field("extrapolation", &ExtrapolationCamera::extrapolation)
        .field("smoothness", &ExtrapolationCamera::smoothness)
        .field("linearSpeed", &ExtrapolationCamera::linearSpeed)
        .field("rotationalSpeed", &ExtrapolationCamera::rotationalSpeed)
        .field("distanceFromTarget", &ExtrapolationCamera::distanceFromTarget)
        .field("lastPosition", &ExtrapolationCamera::lastPosition)
        .field("extrapolatedPos", &ExtrapolationCamera::extrapolatedPos);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::ExtrapolationCamera, "SandwichStack.ExtrapolationCamera");
