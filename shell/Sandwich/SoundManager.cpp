/*
 * Keeps one sound player across scene loads behind a static reference, and plays its audio sources
 * by index.
 */
#include "shell/Sandwich/SoundManager.h"

#include "core/Registration.h"

namespace Sandwich {

core::Ref<SoundManager> SoundManager::instance;

void SoundManager::onCreated() {
    // A later scene's copy removes its whole object at once and returns before touching instance,
    // so callers keep the first one's sources.
    if (instance) {
        core::engine().destroyImmediate(gameObject());
        return;
    }
    core::engine().keepAcrossLoads(gameObject());
    instance = this;
}

void SoundManager::PlaySound(int soundIndex) { core::at(audios, soundIndex)->play(); }

void SoundManager::describe(core::TypeBuilder<SoundManager>& t) {
    t.field("audios", &SoundManager::audios).op("PlaySound", &SoundManager::PlaySound);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SoundManager, "Sandwich.SoundManager");
