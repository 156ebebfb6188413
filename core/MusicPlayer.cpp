/*
 * Passes a scene's clip and volume to the audio service, skipping the call when there is no engine
 * or service.
 */
#include "core/MusicPlayer.h"

#include "core/AudioSystem.h"
#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {
AudioSystem* audioSystem() { return Engine::exists() ? Engine::current().findService<AudioSystem>() : nullptr; }
}  // namespace

void MusicPlayer::onStarted() {
    // Remembered so that onLateFrame sends the volume only once it differs from this one.
    sentVolume_ = volume;
    if (auto* audio = audioSystem()) audio->playMusic(clip, volume);
}

void MusicPlayer::onLateFrame() {
    if (volume == sentVolume_) return;
    sentVolume_ = volume;
    // Without a clip, this player leaves the music's volume alone.
    if (auto* audio = audioSystem(); audio && clip) audio->setMusicVolume(volume);
}

void MusicPlayer::describe(TypeBuilder<MusicPlayer>& t) {
    t.field("clip", &MusicPlayer::clip).field("volume", &MusicPlayer::volume);
}

void holdMusic(bool held) {
    if (auto* audio = audioSystem()) audio->holdMusic(held);
}

}  // namespace core

SNACKBOX_REGISTER(core::MusicPlayer, "MusicPlayer");
