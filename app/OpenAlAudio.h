#pragma once
// Sound through OpenAL Soft: one buffer per clip, a fixed pool of sources so
// one-shots overlap, each play's pitch varied by its clip's variation, the listener gain as the global volume. Buffers
// of clips that nothing else holds any more (their asset file went with its scene) are let go when the next buffer is
// made.
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/AudioBackend.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace app {

class OpenAlAudio : public core::AudioBackend {
public:
    // Null when there is no sound device (the caller falls back to silence).
    static std::unique_ptr<OpenAlAudio> open();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    core::VoiceId play(std::shared_ptr<const core::AudioClip> clip, float volume, float pitch, bool loop) override;
    void stop(core::VoiceId voice) override;
    void setVolume(core::VoiceId voice, float volume) override;
    void setPitch(core::VoiceId voice, float pitch) override;
    void setPaused(core::VoiceId voice, bool paused) override;
    void setListenerVolume(float volume) override;

    static constexpr int kPoolSize = 32;

private:
    OpenAlAudio(ALCdevice* device, ALCcontext* context);
    struct Voice {
        unsigned source = 0;
        core::VoiceId id = 0;                                   // the play that owns the source now; 0 when free
        std::shared_ptr<const core::AudioClip> clip = nullptr;  // keeps the attached buffer's clip counted
        bool loop = false;
        float variation = 1;  // this play's own pitch factor, from the clip's variation
        long long startedOrder = 0;
    };
    unsigned bufferFor(const std::shared_ptr<const core::AudioClip>& clip);
    void dropUnusedBuffers();
    Voice* voiceOf(core::VoiceId id);
    Voice& freeVoice();

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Voice> voices_;
    struct Buffer {
        std::shared_ptr<const core::AudioClip> clip;
        unsigned name;
    };
    std::unordered_map<const core::AudioClip*, Buffer> buffers_;
    core::VoiceId nextId_ = 1;
    long long playOrder_ = 0;
    std::minstd_rand variationRandom_{std::random_device{}()};
};

}  // namespace app
