/*
 * Keeps this object near its starting offset from the runner until winlevel is set, then glides it
 * to winfollow. onStarted measures the offset, so the positions at that moment fix the framing for
 * the run.
 */
#include "coffee/camFollow.h"

#include "core/Registration.h"

namespace {
constexpr float kWinGlideRate = 5.0f;
}

void camFollow::onStarted() {
    playercont = core::engine().findFirst<playerCtr>();
    if (!playercont) return;
    playercContainer = &playercont->gameObject();
    offset = transform().position() - playercContainer->transform().position();
}

void camFollow::onFrame() {
    const float dt = core::frameTime();
    if (playercContainer && !playercont->winlevel) {
        core::Vec3 goal = playercContainer->transform().position() + offset;
        // Closes a share of the remaining gap each frame, so the follow eases in and lags a little
        // behind a moving runner.
        transform().setPosition(core::lerp(transform().position(), goal, speed * dt));
    }
    if (playercont->winlevel)
        transform().setPosition(core::lerp(transform().position(), winfollow->position(), kWinGlideRate * dt));
}

void camFollow::describe(core::TypeBuilder<camFollow>& t) {
    t.field("playercContainer", &camFollow::playercContainer)
        .field("offset", &camFollow::offset)
        .field("speed", &camFollow::speed)
        .field("winfollow", &camFollow::winfollow)
        .field("playercont", &camFollow::playercont);
}

SNACKBOX_REGISTER(camFollow, "camFollow");
