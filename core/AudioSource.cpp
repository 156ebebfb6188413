/*
 * Plays an object's clip and its one-shots through the audio system, keeping a voice id and an
 * expected end in game time for each. Both kinds begin in start(), and the late-frame step passes
 * later volume and pitch changes to voices that have not ended. Without an audio system the times
 * are still kept, so isPlaying() answers from the clock and not from the backend.
 */
#include "core/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AudioSystem.h"
#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {
AudioSystem* audioSystem() { return Engine::exists() ? Engine::current().findService<AudioSystem>() : nullptr; }
// Needs a current engine, unlike audioSystem(), which gives null without one.
double gameTime() { return Engine::current().gameTime(); }
}  // namespace

AudioSource::Voice AudioSource::start(const std::shared_ptr<AudioClip>& c, float volumeScale, bool looping) {
    // A 3 second clip at pitch 1.5 ends after 2 seconds. The floor of 0.01 keeps pitch 0 from
    // dividing by zero.
    double length = looping ? std::numeric_limits<double>::infinity()
                            : static_cast<double>(c->length()) / std::max(0.01f, std::abs(pitch));
    // The id stays 0 when there is no audio system or sound is switched off; later calls skip such
    // a voice.
    Voice v{0, volumeScale, gameTime() + length};
    if (auto* audio = audioSystem()) v.id = audio->play(c, volume * volumeScale, pitch, looping);
    sentVolume_ = volume;
    sentPitch_ = pitch;
    return v;
}

void AudioSource::play() {
    if (!clip) return;
    // The old voice has to stop before its id is overwritten, or a loop could no longer be reached
    // from here.
    if (auto* audio = audioSystem(); audio && main_.id) audio->backend().stop(main_.id);
    main_ = start(clip, 1, loop);
}

void AudioSource::stop() {
    auto* audio = audioSystem();
    if (audio && main_.id) audio->backend().stop(main_.id);
    if (audio)
        for (auto& v : oneShots_)
            if (v.id) audio->backend().stop(v.id);
    main_ = {0, 1, 0};
    oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    double now = gameTime();
    // Forgets one-shots whose time is up, so the list does not grow with each play.
    std::erase_if(oneShots_, [now](const Voice& v) { return v.endsAt <= now; });
    oneShots_.push_back(start(oneShot, volumeScale, false));
}

bool AudioSource::isPlaying() const { return Engine::exists() && main_.endsAt > gameTime(); }

void AudioSource::onStarted() {
    if (playOnStart) play();
}

// Volume and pitch are plain fields that game code writes; pass changes on.
void AudioSource::onLateFrame() {
    if (volume == sentVolume_ && pitch == sentPitch_) return;
    sentVolume_ = volume;
    sentPitch_ = pitch;
    auto* audio = audioSystem();
    if (!audio) return;
    double now = gameTime();
    auto update = [&](const Voice& v) {
        if (!v.id || v.endsAt <= now) return;
        // The same product as in start(): volume 0.5 with a scale of 0.4 gives 0.2.
        audio->backend().setVolume(v.id, volume * v.volumeScale);
        audio->backend().setPitch(v.id, pitch);
    };
    update(main_);
    for (auto& v : oneShots_) update(v);
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("playOnStart", &AudioSource::playOnStart)
        .field("loop", &AudioSource::loop);
}

}  // namespace core

SNACKBOX_REGISTER(core::AudioSource, "AudioSource");
