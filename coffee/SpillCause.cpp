/*
 * Walks from the obstacle up through its parents and takes the first non-empty name, so the
 * nearest one wins and empty ones are passed over.
 */
#include "coffee/SpillCause.h"

#include "core/Registration.h"

std::string SpillCause::of(const core::GameObject& obstacle) {
    for (const core::GameObject* o = &obstacle; o; o = o->parent())
        if (auto* cause = o->getComponent<SpillCause>(); cause && !cause->what.empty()) return cause->what;
    return "an obstacle";
}

void SpillCause::describe(core::TypeBuilder<SpillCause>& t) { t.field("what", &SpillCause::what); }

SNACKBOX_REGISTER(SpillCause, "SpillCause");
