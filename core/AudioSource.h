#pragma once
// A sound source on an object. play() starts the clip from the beginning
// (cutting this source's previous play), playOneShot() adds an overlapping
// sound that cuts nothing. Changes of volume and pitch reach playing voices
// in the same frame. Sound plays only when the engine has an AudioSystem.
#include <memory>
#include <vector>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"
#include "core/VoiceId.h"

namespace core {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool playOnStart = true;
    bool loop = false;

    // From the start; does nothing without a clip.
    void play();
    // Stops the clip and this source's one-shots.
    void stop();
    // Plays `oneShot` once at volume * volumeScale and this source's pitch.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The clip started by play() is still sounding: looping, or started less
    // than length / pitch seconds of game time ago.
    bool isPlaying() const;

    void onStarted() override;
    void onLateFrame() override;

protected:
    void onDisabled() override { stop(); }
    void onDestroyed() override { stop(); }

public:
    static void describe(TypeBuilder<AudioSource>& t);

private:
    struct Voice {
        VoiceId id;
        float volumeScale;
        double endsAt;  // game time; infinite for a loop
    };
    Voice start(const std::shared_ptr<AudioClip>& c, float volumeScale, bool looping);
    Voice main_{0, 1, 0};
    std::vector<Voice> oneShots_;
    float sentVolume_ = 1;
    float sentPitch_ = 1;
};

}  // namespace core
