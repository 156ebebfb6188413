/*
 * Lets an arm take one cup from the line when it enters the trigger. The trigger checks the tag,
 * the latch and the cup's place in turn, then hands the cup to takeCupIntoArm and starts the
 * hand's animation.
 */
#include "coffee/takecoffee.h"

#include "core/Registration.h"

#include "coffee/StationSteps.h"
#include "coffee/nailCtr.h"

namespace {
// The main cup carries the character: the arm takes only the cups gathered
// into the line behind it.
bool isLineCup(core::GameObject& cup) {
    core::Ref<nailCtr> cupCtr = cup.getComponent<nailCtr>();
    const core::GameObject* line = cup.parent();
    // A loose cup fails here because its parent is not tagged "Player".
    return !cupCtr->mainNail && line && line->compareTag("Player");
}
}  // namespace

void takecoffee::onStarted() { istake = false; }

void takecoffee::onTriggerEntered(core::Collider& other) {
    if (!other.compareTag("nail")) return;
    core::log::info("arm");
    // Tested before the latch is set, so the main cup or a loose one does not use up the arm's
    // single take.
    if (istake || !isLineCup(other.gameObject())) return;
    istake = true;
    Clonecup = &coffee::takeCupIntoArm(other.gameObject(), *ClonePos);
    ArmHand->setBool("takecoffee", true);
}

void takecoffee::describe(core::TypeBuilder<takecoffee>& t) {
    t.field("ArmHand", &takecoffee::ArmHand)
        .field("istake", &takecoffee::istake)
        .field("Clonecup", &takecoffee::Clonecup)
        .field("ClonePos", &takecoffee::ClonePos);
}

SNACKBOX_REGISTER(takecoffee, "takecoffee");
