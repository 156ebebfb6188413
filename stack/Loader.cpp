/*
 * Waits 1.5 seconds after the scene starts, then calls Play on the referenced UIManager, which
 * chooses and loads the level.
 */
#include "stack/Loader.h"

#include "core/Registration.h"

namespace SandwichStack {

void Loader::onStarted() { startSequence(Delay(), "Delay"); }

core::Sequence Loader::Delay() {
    co_await core::wait(1.5f);
    man->Play();
}

void Loader::describe(core::TypeBuilder<Loader>& t) { t.field("man", &Loader::man); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Loader, "SandwichStack.Loader");
