/*
 * Counts a delay down while on is set and clones the prefab at the spawn point when it runs out.
 * The delay starts full, so the first droplet comes after a whole spawnDelay.
 */
#include "stack/Sprinkler.h"

#include "core/Registration.h"

namespace SandwichStack {

void Sprinkler::onStarted() { delay = spawnDelay; }

void Sprinkler::onFrame() {
    if (!on) return;
    // At most one droplet per frame; a spawnDelay of 0 releases one on every frame.
    if (delay <= 0) {
        const core::GameObject& droplet = prefab.get();
        core::engine().clone(droplet, spawnPoint->transform().position(), droplet.transform().localRotation());
        delay = spawnDelay;
    } else {
        delay -= core::frameTime();
    }
}

void Sprinkler::describe(core::TypeBuilder<Sprinkler>& t) {
    t.field("prefab", &Sprinkler::prefab)
        .field("spawnPoint", &Sprinkler::spawnPoint)
        .field("spawnDelay", &Sprinkler::spawnDelay)
        .field("on", &Sprinkler::on)
        .field("delay", &Sprinkler::delay);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Sprinkler, "SandwichStack.Sprinkler");
