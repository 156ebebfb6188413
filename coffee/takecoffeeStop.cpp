/*
 * Lets an arm take the last cup of the line, once, while the runner stands still for half a
 * second. The trigger sets the latch, starts the pause, moves the cup into the arm and has the
 * line's end marked anew. The pause runs as a sequence and changes the shared runner's speeds.
 */
#include "coffee/takecoffeeStop.h"

#include "core/Registration.h"

#include "coffee/StationSteps.h"
#include "coffee/nailCtr.h"
#include "coffee/playerCtr.h"

namespace {
constexpr float kPauseSeconds = 0.5f;
constexpr float kSteeringAfterPause = 0.1f;
constexpr float kForwardAfterPause = 0.7f;
}  // namespace

void takecoffeeStop::onStarted() { istake = false; }

void takecoffeeStop::onTriggerEntered(core::Collider& other) {
    if (!other.compareTag("nail")) return;
    core::log::info("arm01");
    core::Ref<nailCtr> cup = other.getComponent<nailCtr>();
    // Cups ahead of the last one pass without setting the latch, so the arm stays ready until the
    // marked cup arrives.
    if (cup->mainNail || !cup->isLast || istake) return;
    istake = true;
    startSequence(PlayerWait(), "PlayerWait");
    Clonecup = &coffee::takeCupIntoArm(other.gameObject(), *ClonePos);
    core::GameObject& line = *playerCtr::_playerCtr->Player;
    b -= 1;
    coffee::markLineEnd(line, line.childCount() + b - 1);
    ArmHand->setBool("takecoffee", true);
}

core::Sequence takecoffeeStop::PlayerWait() {
    playerCtr& runner = *playerCtr::_playerCtr;
    runner.speed = 0;
    runner.speedForward = 0;
    co_await core::wait(kPauseSeconds);
    // Steering and forward speed get fixed values here, not the ones they had before the pause.
    playerCtr::_playerCtr->speed = kSteeringAfterPause;
    playerCtr::_playerCtr->speedForward = kForwardAfterPause;
}

void takecoffeeStop::describe(core::TypeBuilder<takecoffeeStop>& t) {
    t.field("ArmHand", &takecoffeeStop::ArmHand)
        .field("istake", &takecoffeeStop::istake)
        .field("Clonecup", &takecoffeeStop::Clonecup)
        .field("ClonePos", &takecoffeeStop::ClonePos)
        .field("b", &takecoffeeStop::b);
}

SNACKBOX_REGISTER(takecoffeeStop, "takecoffeeStop");
