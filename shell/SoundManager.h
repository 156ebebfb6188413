#pragma once
// The coffee runner's sound player: named sounds from an editor-made table,
// each with its own volume and pitch, a light haptic tap with every sound, and
// a rising pitch for "collect_cube" plays that follow each other closely. It
// survives scene loads; the first instance wins.
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"

struct Sounds {
    std::string name;
    float volume = 1;
    std::shared_ptr<core::AudioClip> clip;
    float pitch = 1;
    // Made for this entry when the player is created.
    core::Ref<core::AudioSource> audio;
    static void describe(core::RecordBuilder<Sounds>& r);
};

class SoundManager : public core::Component {
public:
    static core::Ref<SoundManager> instance;

    static constexpr const char* kRisingSound = "collect_cube";
    static constexpr float kChainSeconds = 1.0f;
    static constexpr float kPitchStep = 0.01f;

    std::vector<Sounds> sounds;
    float timer = 0;
    bool still_pitch = false;

    void onCreated() override;
    void onFrame() override;
    // The first entry of that name; an unknown name plays nothing.
    void Play(const std::string& name);

    static void describe(core::TypeBuilder<SoundManager>& t);
};
