/*
 * Sends plays to the backend, tallying each by clip name, and passes on the engine's volume when
 * it changes.
 */
#include "core/Audio.h"

namespace core {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

VoiceId AudioSystem::play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
    // Keeps the new voice from starting at an outdated listener volume.
    syncListener();
    // The clip must not be null here.
    ++plays_[clip->name];
    lastPitch_[clip->name] = pitch;
    return backend_->play(clip, volume, pitch, loop);
}

int AudioSystem::playCount(const std::string& clipName) const {
    auto it = plays_.find(clipName);
    return it == plays_.end() ? 0 : it->second;
}

std::optional<float> AudioSystem::lastPitch(const std::string& clipName) const {
    auto it = lastPitch_.find(clipName);
    if (it == lastPitch_.end()) return std::nullopt;
    return it->second;
}

void AudioSystem::syncListener() {
    float v = engine_.audioVolume();
    // Empty before the first sync, so the backend receives an initial volume whatever its value.
    if (listenerVolume_ == v) return;
    listenerVolume_ = v;
    backend_->setListenerVolume(v);
}

}  // namespace core
