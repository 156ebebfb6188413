/*
 * Gives each request the next voice id, counting from 1; a null clip is recorded under an empty
 * name.
 */
#include "core/SilentAudioBackend.h"

namespace core {

VoiceId SilentAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    VoiceId id = next_++;
    plays.push_back({id, clip ? clip->name : std::string(), volume, pitch, loop});
    volumes[id] = volume;
    return id;
}

}  // namespace core
