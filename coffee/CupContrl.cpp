#include "coffee/CupContrl.h"

#include <string>

#include "coffee/PlayerTigger.h"
#include "coffee/RunnerSteps.h"
#include "core/Engine.h"

core::Ref<CupContrl> CupContrl::_CupContrl;

namespace {
constexpr core::Vec3 kWinGlideTarget{0, 0, 12.61f};
constexpr float kWinGlideRate = 3.5f;
}  // namespace

void CupContrl::onCreated() { _CupContrl = this; }

void CupContrl::onStarted() {
    isFinish = false;
    cupCount = 1;
    CountTxtAnimObject->setActive(false);
}

void CupContrl::onFrame() {
    const float dt = core::frameTime();
    core::Transform& runner = transform();
    CupCountTxt->setText(std::to_string(cupCount) + " $");

    if (!isFinish && gamerun && !winlevel) {
        core::Vec3 p = runner.position();
        runner.setPosition({p.x, p.y, p.z + speedForward * dt});
    }
    if (winlevel) runner.setPosition(core::lerp(runner.position(), kWinGlideTarget, kWinGlideRate * dt));
    if (isFinish && !PlayerTigger::_PlayerTigger->isUp) {
        core::Vec3 spot = core::at(PlayerPos, 0)->transform().position();
        runner.setPosition(core::moveTowards(runner.position(), spot, coffee::kFinishWalkSpeed * dt));
    }
    if (PlayerTigger::_PlayerTigger->isUp) {
        core::Vec3 piece = coffee::riseTarget(Money, PlayerTigger::_PlayerTigger->MoneyUp).transform().position();
        runner.setPosition(core::moveTowards(runner.position(), piece, coffee::kRiseSpeed * dt));
    }
    if (core::input().pointerHeld() && Player->childCount() > 0 && !winlevel)
        coffee::steerRunner(runner, presspos, actualpos, speed);
    if (runner.position().z >= coffee::kWinLineZ) winlevel = true;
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
