/*
 * Plays clips by index, with a volume for each call, through one audio source added to its own
 * object on start. PlaySound uses that source, so onStarted must have run first.
 */
#include "shell/SandwichStack/AudioManager.h"

#include "core/Registration.h"

namespace SandwichStack {

void AudioManager::onStarted() {
    auto& made = gameObject().addComponent<core::AudioSource>();
    made.playOnStart = false;
    source = &made;
}

void AudioManager::PlaySound(int i, float vol) { source->playOneShot(core::at(clips, i), vol); }

void AudioManager::describe(core::TypeBuilder<AudioManager>& t) { t.field("clips", &AudioManager::clips); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::AudioManager, "SandwichStack.AudioManager");
