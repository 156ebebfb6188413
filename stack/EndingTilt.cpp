/*
 * Waits until the FollowPlayer on the same object is disabled, then eases the pitch in every late
 * frame.
 */
#include "stack/EndingTilt.h"

#include "core/Registration.h"

#include "stack/FollowPlayer.h"

namespace SandwichStack {

void EndingTilt::onLateFrame() {
    auto* follow = getComponent<FollowPlayer>();
    if (!follow || follow->enabled()) return;
    core::Vec3 e = transform().localEulerAngles();
    // At rate 1.5 a 0.02 s frame covers 3% of the remaining angle; the clamp keeps a long frame
    // from overshooting.
    e.x += (pitch - e.x) * core::clamp01(rate * core::frameTime());
    transform().setLocalEulerAngles(e);
}

void EndingTilt::describe(core::TypeBuilder<EndingTilt>& t) {
    t.field("pitch", &EndingTilt::pitch).field("rate", &EndingTilt::rate);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::EndingTilt, "SandwichStack.EndingTilt");
