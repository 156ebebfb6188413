#pragma once
// The audio system: owns the backend, keeps the listener volume in step with
// Engine::audioVolume(), counts plays for scenarios ("expect sound",
// "expect pitch"), and runs the one music voice. The stored settings gate
// both: "Sound" 0 starts no effect, "Music" 0 no music (absent means on).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/SilentAudioBackend.h"
#include "core/Engine.h"

namespace core {

class OggVorbisReader;

class AudioSystem : public Subsystem {
public:
    // Null: a silent backend.
    explicit AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // The silent backend, or null when a real one plays.
    SilentAudioBackend* silentBackend() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

    // Used by AudioSource: starts a voice and counts the play. With sound off
    // nothing starts or counts, and the id is 0; switching it off stops the
    // looping effects that sound (one-shots are short and end by themselves).
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop);

    // Plays of the clip asset of that name so far (source plays and one-shots).
    int playCount(const std::string& clipName) const;
    // The pitch of the most recent play of that clip; empty if it never played.
    std::optional<float> lastPitch(const std::string& clipName) const;

    // Makes `clip` the music: the music before fades out as it fades in; the
    // same clip (by name) keeps playing at the new volume.
    void playMusic(const std::shared_ptr<AudioClip>& clip, float volume);
    void setMusicVolume(float volume);
    // The pause panel holds the music silent until it lets go (as a showing
    // full-screen advert does, and a muted listener).
    void holdMusic(bool held);
    // The music a player hears now (started, not held, not switched off), or null.
    const AudioClip* audibleMusic() const;

    // The browser fetches music files when they are first played: until this
    // says a file is there, its music waits. Unset: every file is there.
    using FileReady = std::function<bool(const std::string& file)>;
    void setFileReady(FileReady ready) { fileReady_ = std::move(ready); }

    static constexpr float kCrossfadeSeconds = 1.0f;
    // Music is decoded this many frames (samples per channel) per game frame
    // before it starts, so no frame waits for a whole loop.
    static constexpr int kMusicDecodeFrames = 32768;
    static constexpr float kHoldFadeSeconds = 0.25f;

    // Listener volume follows Engine::audioVolume(); the music moves on.
    void beginFrame() override;
    void endFrame() override;
    void sceneChanged() override;

private:
    struct MusicVoice {
        std::shared_ptr<AudioClip> clip;
        VoiceId id = 0;
        float fade = 0;  // 0..1 of its volume
        float sentVolume = 0;
        bool paused = false;
    };
    void syncListener();
    bool soundOn() const;
    bool musicOn() const;
    bool musicHeld() const;
    void startMusic();
    bool decodeMusicStep();
    void stopVoice(MusicVoice& v);
    void updateMusic(float dt);
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::optional<float> listenerVolume_;
    std::map<std::string, int> plays_;
    std::map<std::string, float> lastPitch_;
    // The latest looping effects, stopped when sound is switched off.
    static constexpr std::size_t kLoopsKept = 16;
    std::array<VoiceId, kLoopsKept> loops_{};
    std::size_t nextLoop_ = 0;
    bool soundWasOn_ = true;

    MusicVoice music_;      // what the scene asked for
    MusicVoice fadingOut_;  // the music before, on its way out
    float musicVolume_ = 1;
    float hold_ = 1;  // 1 heard, 0 held silent
    bool pauseHeld_ = false;
    bool claimed_ = true;  // a player in this scene asked for music
    long long sceneFrame_ = 0;
    FileReady fileReady_;
    std::unique_ptr<OggVorbisReader> reader_;
    std::shared_ptr<AudioClip> reading_;  // the clip reader_ decodes
};

}  // namespace core
