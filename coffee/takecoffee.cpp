#include "coffee/takecoffee.h"

#include "coffee/StationSteps.h"
#include "core/Log.h"

void takecoffee::onStarted() { istake = false; }

void takecoffee::onTriggerEntered(core::Collider& other) {
    if (!other.compareTag("nail")) return;
    core::log::info("arm");
    if (istake) return;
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
