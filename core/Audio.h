#pragma once
// The audio system: owns the backend, keeps the listener volume in step with
// Engine::audioVolume(), and counts plays for scenarios ("expect sound",
// "expect pitch").
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/AudioBackend.h"
#include "core/Engine.h"

namespace core {

class AudioSystem : public Subsystem {
public:
    // Null: a silent backend.
    explicit AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

    AudioBackend& backend() { return *backend_; }
    // The silent backend, or null when a real one plays.
    SilentAudioBackend* silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

    // Used by AudioSource: starts a voice and counts the play.
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop);

    // Plays of the clip asset of that name so far (source plays and one-shots).
    int playCount(const std::string& clipName) const;
    // The pitch of the most recent play of that clip; empty if it never played.
    std::optional<float> lastPitch(const std::string& clipName) const;

    // Listener volume follows Engine::audioVolume().
    void beginFrame() override { syncListener(); }
    void endFrame() override { syncListener(); }

private:
    void syncListener();
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::optional<float> listenerVolume_;
    std::map<std::string, int> plays_;
    std::map<std::string, float> lastPitch_;
};

}  // namespace core
