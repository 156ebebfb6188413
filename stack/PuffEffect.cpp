/*
 * Schedules its own removal at the start and multiplies its scale every frame, so growth
 * compounds: at growth 2, a 0.1 second frame enlarges it 1.2 times.
 */
#include "stack/PuffEffect.h"

#include "core/Registration.h"

namespace SandwichStack {

void PuffEffect::onStarted() { core::engine().destroy(gameObject(), lifetime); }

void PuffEffect::onFrame() { transform().setLocalScale(transform().localScale() * (1 + growth * core::frameTime())); }

void PuffEffect::describe(core::TypeBuilder<PuffEffect>& t) {
    t.field("lifetime", &PuffEffect::lifetime).field("growth", &PuffEffect::growth);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::PuffEffect, "SandwichStack.PuffEffect");
