/*
 * Records the gap to the target at start, so both must stand in their starting places by then, and
 * closes in on the target in each late frame.
 */
#include "stack/FollowPlayer.h"

#include "core/Registration.h"

namespace SandwichStack {

void FollowPlayer::onStarted() { offSet = transform().position() - target->transform().position(); }

void FollowPlayer::onLateFrame() {
    float t = core::clamp01(core::frameTime() * followSpeed);
    core::Vec3 here = transform().position();
    core::Vec3 goal = target->transform().position();
    // Only z uses the recorded gap. With followSpeed 0 the share t is 0 and the camera stays put.
    transform().setPosition(core::lerp(here, core::Vec3(goal.x, here.y, goal.z + offSet.z), t));
}

void FollowPlayer::describe(core::TypeBuilder<FollowPlayer>& t) {
    t.field("target", &FollowPlayer::target)
        .field("followSpeed", &FollowPlayer::followSpeed)
        .field("offSet", &FollowPlayer::offSet);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::FollowPlayer, "SandwichStack.FollowPlayer");
