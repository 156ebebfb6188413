/*
 * Starting sets two ping-pong tweens going on the same object, with no per-frame code here. The
 * turn about Y waits for kSwingDelay, while the bob along Y is given no delay.
 */
#include "sandwich/ShowcaseEffect.h"

#include "core/Registration.h"
#include "core/Tween.h"

namespace Sandwich {

void ShowcaseEffect::onStarted() {
    auto& tweens = core::tweens();
    // No duration: each swing takes the facility's default second.
    tweens.rotateBy(gameObject(), {0, 1, 0}, kSwingTurns)
        .setEase("easeInOutBack")
        .setDelay(kSwingDelay)
        .setLoopPingPong();
    tweens.moveAxis(gameObject(), core::Axis::Y, kBobHeight, kBobDuration).setEase("easeInOutBounce").setLoopPingPong();
}

void ShowcaseEffect::describe(core::TypeBuilder<ShowcaseEffect>&) {}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::ShowcaseEffect, "Sandwich.ShowcaseEffect");
