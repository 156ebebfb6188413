#pragma once
// Where sound goes. The audio system hands every play to a backend: the front
// end's plays through the sound device, the silent one (core/SilentAudioBackend.h)
// records for headless runs and tests.
#include <memory>

#include "core/Assets.h"
#include "core/VoiceId.h"

namespace core {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning; voices mix, none cuts another.
    // `volume` is the voice's own (source volume times any one-shot scale);
    // the listener volume applies on top. Returns an id, never 0.
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) = 0;
    // Harmless for a voice that has finished or was stopped.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    // A paused voice holds its place and goes on from there.
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    // The global listener volume (0 mutes everything).
    virtual void setListenerVolume(float volume) = 0;
};

}  // namespace core
