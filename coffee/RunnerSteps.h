#pragma once
// The runner controller's movement steps: the sideways drag, the walk to the
// finish spot and the climb toward the money tower.
#include <string>
#include <vector>

#include "coffee/PlayerTigger.h"
#include "core/Game.h"

namespace coffee {

// Usable track width is -kTrackHalfWidth..kTrackHalfWidth; the run is won at kWinLineZ.
inline constexpr float kTrackHalfWidth = 0.15f;
inline constexpr float kWinLineZ = 12.0f;
inline constexpr float kFinishWalkSpeed = 2.0f;
inline constexpr float kRiseSpeed = 1.1f;
// The climb aims this many pieces above the last revealed one.
inline constexpr int kRiseAboveRevealed = 5;

// Moves `runner` sideways by the pointer's horizontal travel since the
// previous steering frame; the first frame of a press moves nothing.
void steerRunner(core::Transform& runner, core::Vec3& presspos, core::Vec3& actualpos, float speed);
// Moves `runner` sideways while the left or right arrow key is held: the
// whole track in kKeySteerSeconds.
inline constexpr float kKeySteerSeconds = 0.8f;
void steerRunnerByKeys(core::Transform& runner);

// The tower piece the climb aims at: `MoneyUp` + 5, or the top piece when
// the tower is shorter than that (a shorter tower must still end the climb
// instead of failing every frame).
core::GameObject& riseTarget(const std::vector<core::Ref<core::GameObject>>& money, int moneyUp);

// One frame of the runner controller (playerCtr): the counter text,
// the forward run, the walk to the finish spot, the climb, the steering and
// the win line.
template <class Runner>
void runnerFrame(Runner& r) {
    const float dt = core::frameTime();
    core::Transform& runner = r.transform();
    r.CupCountTxt->setText(std::to_string(r.cupCount) + " $");
    if (!r.isFinish && r.gamerun && !r.winlevel) {
        core::Vec3 p = runner.position();
        runner.setPosition({p.x, p.y, p.z + r.speedForward * dt});
    }
    if (r.isFinish && !PlayerTigger::_PlayerTigger->isUp) {
        core::Vec3 spot = core::at(r.PlayerPos, 0)->transform().position();
        runner.setPosition(core::moveTowards(runner.position(), spot, kFinishWalkSpeed * dt));
    }
    if (PlayerTigger::_PlayerTigger->isUp) {
        core::Vec3 piece = riseTarget(r.Money, PlayerTigger::_PlayerTigger->MoneyUp).transform().position();
        runner.setPosition(core::moveTowards(runner.position(), piece, kRiseSpeed * dt));
    }
    if (core::input().pointerHeld() && r.Player->childCount() > 0 && !r.winlevel)
        steerRunner(runner, r.presspos, r.actualpos, r.speed);
    if (r.Player->childCount() > 0 && !r.winlevel) steerRunnerByKeys(runner);
    if (runner.position().z >= kWinLineZ) r.winlevel = true;
}

}  // namespace coffee
