/*
 * Starts and counts effects, keeps the backend's listener volume current, and runs the music as
 * two voices, one coming in and one going out. Requests such as playMusic, holdMusic and
 * sceneChanged mostly just record what is wanted; updateMusic, called at the end of the frame,
 * starts, fades, pauses and stops the voices to match. Effects and music have separate switches in
 * the stored settings, read afresh when needed. Music goes straight to the backend, so it does not
 * show up in the play counts.
 */
#include "core/AudioSystem.h"

#include <algorithm>

#include "core/AdSdk.h"
#include "core/AudioDecode.h"
#include "core/Settings.h"

namespace core {

namespace {
const std::string kSoundKey = "Sound";
const std::string kMusicKey = "Music";
// A scene load's long frame would otherwise finish a fade in one step.
constexpr float kLongestFadeStep = 0.1f;
}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::soundOn() const { return engine_.settings().getInt(kSoundKey, 1) != 0; }
bool AudioSystem::musicOn() const { return engine_.settings().getInt(kMusicKey, 1) != 0; }

VoiceId AudioSystem::play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
    if (!soundOn()) return 0;
    // Sent first, so the new voice does not start under an outdated listener volume.
    syncListener();
    ++plays_[clip->name];
    lastPitch_[clip->name] = pitch;
    VoiceId id = backend_->play(clip, volume, pitch, loop);
    // The slots are used in turn: the 17th loop takes the place of the first.
    if (loop) loops_[nextLoop_++ % kLoopsKept] = id;
    return id;
}

void AudioSystem::beginFrame() {
    syncListener();
    bool on = soundOn();
    // Acts only in the frame where sound goes from on to off. Ids of loops that ended earlier may
    // still be listed, which the backend's stop() allows.
    if (soundWasOn_ && !on)
        for (VoiceId& id : loops_) {
            if (id) backend_->stop(id);
            id = 0;
        }
    soundWasOn_ = on;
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
    // The stored value is empty at first, so the first call sends the volume whatever it is.
    if (listenerVolume_ == v) return;
    listenerVolume_ = v;
    backend_->setListenerVolume(v);
}

// ---- music -------------------------------------------------------------------

void AudioSystem::playMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    claimed_ = true;
    musicVolume_ = volume;
    // The claim above is already made, so a scene asking for the music that is playing keeps it
    // from fading out.
    if (music_.clip && music_.clip->name == clip->name) return;
    // Only one voice fades out at a time. If A is fading out while B comes in and C is asked for,
    // A is cut and B fades from the level it had reached.
    stopVoice(fadingOut_);
    fadingOut_ = music_;
    // The new voice has no id yet; updateMusic starts it once nothing holds the music.
    music_ = MusicVoice{clip};
}

void AudioSystem::setMusicVolume(float volume) { musicVolume_ = volume; }

void AudioSystem::holdMusic(bool held) { pauseHeld_ = held; }

bool AudioSystem::musicHeld() const {
    if (pauseHeld_ || engine_.audioVolume() <= 0) return true;
    auto* ads = engine_.findService<AdSdk>();
    return ads && ads->fullScreenShowing();
}

const AudioClip* AudioSystem::audibleMusic() const {
    // The fade is not looked at, so music counts from its start, even while its volume is still 0.
    if (!music_.clip || !music_.id || musicHeld() || !musicOn()) return nullptr;
    return music_.clip.get();
}

// The clip stays set, so updateMusic can start it again from the beginning.
void AudioSystem::stopVoice(MusicVoice& v) {
    if (v.id) backend_->stop(v.id);
    v.id = 0;
    v.fade = 0;
    v.paused = false;
}

void AudioSystem::sceneChanged() {
    // The pause panel went with the scene; a scene without a music player fades the music out.
    pauseHeld_ = false;
    claimed_ = false;
    // updateMusic waits for a later frame than this before it drops unclaimed music, which gives
    // the new scene time to ask for some.
    sceneFrame_ = engine_.time().frameCount;
}

void AudioSystem::endFrame() {
    syncListener();
    updateMusic(std::min(engine_.time().unscaledFrame, kLongestFadeStep));
}

void AudioSystem::startMusic() {
    // The silent backend reads no file, so it never waits for one.
    if (!silentBackend()) {
        // Returning without an id makes updateMusic try again next frame.
        if (fileReady_ && !fileReady_(music_.clip->file)) return;
        if (!decodeMusicStep()) return;
    }
    // Starts looping at volume 0; the fade in updateMusic brings it up.
    music_.id = backend_->play(music_.clip, 0, 1, true);
    music_.fade = 0;
    music_.sentVolume = 0;
}

// True means there is nothing left to wait for, which includes a file that failed to open.
bool AudioSystem::decodeMusicStep() {
    const auto& clip = music_.clip;
    if (clip->decoded()) return true;
    // A different clip replaces the reader, and with it whatever was decoded of the one before.
    if (reading_ != clip) {
        reading_ = clip;
        reader_ = std::make_unique<OggVorbisReader>();
        std::string why;
        if (!reader_->open(clip->file, why)) {
            clip->decodeFailed(why);  // said once; the voice then plays nothing
            reader_.reset();
            reading_.reset();
            return true;
        }
    }
    // A stream of 100000 frames takes three full reads and one of 1696; the fifth call finds the
    // end and hands the samples over.
    if (reader_->read(kMusicDecodeFrames)) return false;
    clip->adoptSamples(std::move(reader_->samples()), reader_->info().channels, reader_->info().sampleRate);
    reader_.reset();
    reading_.reset();
    return true;
}

void AudioSystem::updateMusic(float dt) {
    if (!musicOn()) {
        // Switched off: silent at once, and back from the start when switched on.
        stopVoice(music_);
        stopVoice(fadingOut_);
        fadingOut_.clip = nullptr;
        return;
    }
    // Setting the claim afterwards makes this happen once per scene change.
    if (!claimed_ && engine_.time().frameCount > sceneFrame_ && music_.clip) {
        stopVoice(fadingOut_);
        fadingOut_ = music_;
        music_ = MusicVoice{};
        claimed_ = true;
    }
    // Under an advert or the pause panel the music dips, then stops where it is.
    bool held = musicHeld();
    float holdStep = dt / kHoldFadeSeconds;
    // With a step of 0.05 seconds the level moves by 0.2 a frame, so a full dip takes about five
    // frames.
    hold_ = held ? std::max(0.0f, hold_ - holdStep) : std::min(1.0f, hold_ + holdStep);
    if (music_.clip && !music_.id && !held) startMusic();

    float fadeStep = dt / kCrossfadeSeconds;
    if (music_.id) music_.fade = std::min(1.0f, music_.fade + fadeStep);
    if (fadingOut_.id) {
        fadingOut_.fade -= fadeStep;
        if (fadingOut_.fade <= 0) {
            stopVoice(fadingOut_);
            fadingOut_.clip = nullptr;
        }
    }
    for (MusicVoice* v : {&music_, &fadingOut_}) {
        if (!v->id) continue;
        // Pausing waits until the dip reaches 0; once the hold ends the voice resumes at once and
        // its volume climbs back.
        bool pause = held && hold_ <= 0;
        if (pause != v->paused) {
            v->paused = pause;
            backend_->setPaused(v->id, pause);
        }
        // A music volume of 0.8, half faded in and half held, gives 0.2. The outgoing voice uses
        // the current music volume too.
        float volume = musicVolume_ * v->fade * hold_;
        if (volume != v->sentVolume) {
            v->sentVolume = volume;
            backend_->setVolume(v->id, volume);
        }
    }
}

}  // namespace core
