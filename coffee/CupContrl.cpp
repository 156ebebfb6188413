/*
 * Applies the shared runner steps to this object each frame, with its own fields as their state,
 * and glides it to a fixed point once winlevel is set. Starting resets isFinish and cupCount,
 * whatever those registered fields held before.
 */
#include "coffee/CupContrl.h"

#include <string>

#include "coffee/PlayerTigger.h"
#include "coffee/RunnerSteps.h"
#include "core/Registration.h"

core::Ref<CupContrl> CupContrl::_CupContrl;

namespace {
constexpr core::Vec3 kWinGlideTarget{0, 0, 12.61f};
// Scaled by the frame time into a share of the remaining distance: a frame of 1/60 s closes 3.5 /
// 60, about 6 percent, so the glide slows as it nears the target.
constexpr float kWinGlideRate = 3.5f;
}  // namespace

void CupContrl::onCreated() { _CupContrl = this; }

void CupContrl::onStarted() {
    isFinish = false;
    cupCount = 1;
    // Nothing in this class shows the object again after this.
    CountTxtAnimObject->setActive(false);
}

void CupContrl::onFrame() {
    coffee::runnerFrame(*this, [this] {
        if (winlevel)
            transform().setPosition(
                core::lerp(transform().position(), kWinGlideTarget, kWinGlideRate * core::frameTime()));
    });
}

void CupContrl::describe(core::TypeBuilder<CupContrl>& t) {
    t.field("Player", &CupContrl::Player)
        .field("Money", &CupContrl::Money)
        .field("PlayerAnim", &CupContrl::PlayerAnim)
        .field("PlayerPos", &CupContrl::PlayerPos)
        .field("CameraAnim", &CupContrl::CameraAnim)
        .field("presspos", &CupContrl::presspos)
        .field("actualpos", &CupContrl::actualpos)
        .field("speed", &CupContrl::speed)
        .field("speedForward", &CupContrl::speedForward)
        .field("winlevel", &CupContrl::winlevel)
        .field("gamerun", &CupContrl::gamerun)
        .field("isFinish", &CupContrl::isFinish)
        .field("CountTxtAnimObject", &CupContrl::CountTxtAnimObject)
        .field("CupCountTxt", &CupContrl::CupCountTxt)
        .field("CountTxtAnim", &CupContrl::CountTxtAnim)
        .field("cupCount", &CupContrl::cupCount)
        .field("cupCountAnim", &CupContrl::cupCountAnim);
}

SNACKBOX_REGISTER(CupContrl, "CupContrl");
