/*
 * Sets the animator's "door" flag when a collider tagged "Cream" enters the trigger; other tags
 * are ignored, and nothing here clears the flag again.
 */
#include "stack/GateAnimation.h"

#include "core/Registration.h"

namespace SandwichStack {

void GateAnimation::onTriggerEntered(core::Collider& other) {
    if (!other.compareTag("Cream")) return;
    core::log::info("Anim");
    GateAnim->setBool("door", true);
}

void GateAnimation::describe(core::TypeBuilder<GateAnimation>& t) { t.field("GateAnim", &GateAnimation::GateAnim); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::GateAnimation, "SandwichStack.GateAnimation");
