#pragma once
// The audio backend of headless runs and tests: it plays nothing and remembers
// what it was asked.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioBackend.h"

namespace core {

class SilentAudioBackend : public AudioBackend {
public:
    struct Play {
        VoiceId voice;
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void stop(VoiceId voice) override { stopped.push_back(voice); }
    void setVolume(VoiceId voice, float volume) override { volumes[voice] = volume; }
    void setPitch(VoiceId, float) override {}
    void setPaused(VoiceId voice, bool paused) override { this->paused[voice] = paused; }
    void setListenerVolume(float volume) override { listenerVolume = volume; }

    std::vector<Play> plays;
    std::vector<VoiceId> stopped;
    std::map<VoiceId, float> volumes;  // the latest volume each voice was given
    std::map<VoiceId, bool> paused;
    float listenerVolume = 1;

private:
    VoiceId next_ = 1;
};

}  // namespace core
