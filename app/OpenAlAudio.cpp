/*
 * Plays clips through a fixed pool of OpenAL sources, created up front. play takes an idle source
 * or silences one, attaches the clip's buffer and gives the voice a fresh id; the other calls look
 * that id up and do nothing once the source has been handed on. Buffers are cached per clip and
 * shared between voices. Each voice holds its clip, which keeps the buffer alive while it is
 * attached.
 */
#include "app/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// OpenAL takes only positive pitch; keep extreme values audible.
float fitPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.05f, 8.0f); }
// The argument order matters: a NaN gain compares false and gives 0, as a negative one does.
float fitGain(float gain) { return std::max(0.0f, gain); }

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the constructor runs, because creating sources needs one.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context));
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    for (int i = 0; i < kPoolSize; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may offer fewer sources than asked for; the pool then keeps those it got,
        // possibly none.
        if (alGetError() != AL_NO_ERROR) break;
        voices_.push_back(Voice{source});
    }
}

OpenAlAudio::~OpenAlAudio() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context they belong to goes last.
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudio::dropUnusedBuffers() {
    std::erase_if(buffers_, [](const auto& entry) {
        // A count above one means someone else, perhaps a voice, still holds the clip.
        if (entry.second.clip.use_count() > 1) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
}

unsigned OpenAlAudio::bufferFor(const std::shared_ptr<const core::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.name;
    dropUnusedBuffers();
    const auto& samples = clip->samples();
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->sampleRate());
    buffers_.emplace(clip.get(), Buffer{clip, name});
    return name;
}

OpenAlAudio::Voice* OpenAlAudio::voiceOf(core::VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Needs a non-empty pool, which play checks first.
OpenAlAudio::Voice& OpenAlAudio::freeVoice() {
    for (auto& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) return v;
    }
    // Every source sounds: the oldest one-shot gives way (loops only if all loop).
    auto oldest = std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
        // One-shots sort before loops, then by age: with a loop started 1st and one-shots 2nd and
        // 3rd, the 2nd is stopped.
        if (a.loop != b.loop) return !a.loop;
        return a.startedOrder < b.startedOrder;
    });
    alSourceStop(oldest->source);
    return *oldest;
}

core::VoiceId OpenAlAudio::play(std::shared_ptr<const core::AudioClip> clip, float volume, float pitch, bool loop) {
    // An id is handed out even when nothing will sound, so callers need no special case; later
    // calls with it find no voice.
    core::VoiceId id = nextId_++;
    if (!clip || voices_.empty() || clip->samples().empty()) return id;
    Voice& v = freeVoice();
    v.id = id;
    v.loop = loop;
    v.startedOrder = ++playOrder_;
    // Scenarios see the pitch asked for; only what sounds varies.
    v.variation = 1;
    // A variation of 0.1 draws a factor from 0.9 to 1.1. It is kept in the voice so that setPitch
    // applies the same one: a requested 1.5 with factor 1.1 sounds at 1.65.
    if (clip->variation > 0)
        v.variation = std::uniform_real_distribution<float>(1 - clip->variation, 1 + clip->variation)(variationRandom_);
    // Detaching comes before bufferFor, which may delete buffers whose clip has no other holder.
    alSourcei(v.source, AL_BUFFER, 0);
    v.clip = nullptr;  // the detached buffer may go now
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    v.clip = clip;
    alSourcef(v.source, AL_GAIN, fitGain(volume));
    alSourcef(v.source, AL_PITCH, fitPitch(pitch * v.variation));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(v.source);
    return id;
}

void OpenAlAudio::stop(core::VoiceId voice) {
    if (Voice* v = voiceOf(voice)) {
        alSourceStop(v->source);
        // Clearing the id makes later calls with the old one do nothing.
        v->id = 0;
    }
}

void OpenAlAudio::setVolume(core::VoiceId voice, float volume) {
    if (Voice* v = voiceOf(voice)) alSourcef(v->source, AL_GAIN, fitGain(volume));
}

void OpenAlAudio::setPitch(core::VoiceId voice, float pitch) {
    if (Voice* v = voiceOf(voice)) alSourcef(v->source, AL_PITCH, fitPitch(pitch * v->variation));
}

void OpenAlAudio::setPaused(core::VoiceId voice, bool paused) {
    Voice* v = voiceOf(voice);
    if (!v) return;
    if (paused)
        alSourcePause(v->source);
    else
        alSourcePlay(v->source);
}

void OpenAlAudio::setListenerVolume(float volume) { alListenerf(AL_GAIN, fitGain(volume)); }

}  // namespace app
