/*
 * Runs the topping as three stages, each with its own flag, checked in order every frame. Setting
 * centre from outside starts the chain, and prevTemp must refer to the top piece by then. The
 * machine first settles above that piece, then the nozzle moves inward until the cherry drops, and
 * last the machine rises and sets the manager's end flag. A stage clears its flag as it sets the
 * next, so the following stage can begin in the same frame.
 */
#include "stack/SprinklerParent.h"

#include <cmath>

#include "core/Registration.h"
#include "stack/GameManager.h"
#include "stack/Rotator.h"
#include "stack/Sprinkler.h"

namespace SandwichStack {

namespace {

// The first two heights are measured from prevTemp, while the parking height is an absolute world
// y.
constexpr float kHoverAbovePile = 4;
constexpr float kCherryDropHeight = 5;
constexpr float kParkingHeight = 30;

}  // namespace

void SprinklerParent::onStarted() { manager = core::engine().findFirst<GameManager>(); }

void SprinklerParent::onFrame() {
    auto& engine = core::engine();
    float dt = core::frameTime();
    core::Transform& machine = transform();
    if (centre) {
        float goalY = manager->prevTemp->transform().position().y + kHoverAbovePile;
        core::Vec3 p = machine.position();
        // Closes a share of the remaining gap, 4% for a 0.02 second frame, so the approach slows
        // down and needs the 0.1 tolerance below. The clamp keeps a long frame from overshooting.
        machine.setPosition(core::lerp(p, core::Vec3(p.x, goalY, p.z), core::clamp01(2 * dt)));
        if (std::abs(machine.position().y - goalY) <= 0.1f) {
            getComponent<Rotator>()->setEnabled(true);
            sprinkler->getComponent<Sprinkler>()->setEnabled(true);
            creamSound->play();
            centre = false;
            spin = true;
        }
    }
    if (spin) {
        core::Transform& nozzle = sprinkler->transform();
        nozzle.setLocalPosition(
            core::lerp(nozzle.localPosition(), core::Vec3(0, 0, 0), core::clamp01(dt * offsetSpeed)));
        // Only z decides when the nozzle has arrived. It gets there through offsetSpeed, which
        // must be above zero for a nozzle that starts further out.
        if (std::abs(nozzle.localPosition().z) <= 0.1f) {
            creamSound->stop();
            getComponent<Rotator>()->setEnabled(false);
            sprinkler->getComponent<Sprinkler>()->setEnabled(false);
            if (manager->aman) manager->aman->PlaySound(0, 0.8f);
            // The stack stands on the track's centre line, whatever the machine's own x.
            core::Vec3 drop(0, manager->prevTemp->transform().position().y + kCherryDropHeight, machine.position().z);
            const core::GameObject& puff = manager->poof.get();
            engine.clone(puff, drop, puff.transform().localRotation());
            const core::GameObject& fruit = cherry.get();
            engine.clone(fruit, drop, fruit.transform().localRotation());
            finish = true;
            spin = false;
        }
    }
    if (finish) {
        core::Vec3 p = machine.position();
        machine.setPosition(core::lerp(p, core::Vec3(p.x, kParkingHeight, p.z), core::clamp01(2 * dt)));
        // Being within 5 is enough: rising from below, the machine stops at a height of about 25,
        // because clearing finish also ends its movement.
        if (std::abs(machine.position().y - kParkingHeight) <= 5) {
            finish = false;
            manager->end = true;
        }
    }
}

bool SprinklerParent::FastApproximately(float a, float b, float threshold) { return std::abs(a - b) <= threshold; }

void SprinklerParent::describe(core::TypeBuilder<SprinklerParent>& t) {
    t.field("sprinkler", &SprinklerParent::sprinkler)
        .field("cherry", &SprinklerParent::cherry)
        .field("creamSound", &SprinklerParent::creamSound)
        .field("offsetSpeed", &SprinklerParent::offsetSpeed)
        .field("centre", &SprinklerParent::centre)
        .field("spin", &SprinklerParent::spin)
        .field("manager", &SprinklerParent::manager)
        .field("finish", &SprinklerParent::finish);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::SprinklerParent, "SandwichStack.SprinklerParent");
