/*
 * Drives the audio system against a silent backend that records what it is told, and checks plays,
 * stops, volumes and pauses from that record. AudioFixture installs the services and one source
 * that is started by hand; MusicFixture adds music clips, a way to create players, and lookups by
 * clip name. Fades, pauses and changed settings reach the record as frames run, so tests change
 * something, run frames and then read. One test brings its own backend to watch a real file being
 * decoded over many frames.
 */
#include <gtest/gtest.h>

#include "core/AudioSystem.h"
#include "core/AudioDecode.h"
#include "core/AudioSource.h"
#include "core/EngineHost.h"
#include "core/MusicPlayer.h"
#include "harness/Services.h"
#include "core/Settings.h"
#include "harness/SimulatedAdSdk.h"

namespace {

// A clip made in memory with a set length in seconds and no file behind it.
std::shared_ptr<core::AudioClip> clip(const std::string& name, float duration) {
    auto c = std::make_shared<core::AudioClip>();
    c->name = name;
    c->duration = duration;
    return c;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core::installServices(engine);
        audio = &engine.service<core::AudioSystem>();
        // installServices got no backend in its options, so the system runs on the silent one.
        silent = audio->silentBackend();
        source = &engine.createObject("Speaker").addComponent<core::AudioSource>();
        // Set before the first frame, which is when a source with playOnStart would begin.
        source->playOnStart = false;
        engine.runFrame(1 / 60.0f);
    }

    core::EngineHost engine;
    core::AudioSystem* audio = nullptr;
    core::SilentAudioBackend* silent = nullptr;
    core::AudioSource* source = nullptr;
};

TEST_F(AudioFixture, OneShotsInTheSameFrameBothPlay) {
    auto pop = clip("pop", 0.5f);
    source->volume = 0.5f;
    source->playOneShot(pop, 0.8f);
    source->playOneShot(pop, 0.8f);
    engine.runFrame(1 / 60.0f);
    ASSERT_EQ(silent->plays.size(), 2u);
    // The second one-shot does not cut off the first; play() on a source does, as the next test
    // shows.
    EXPECT_TRUE(silent->stopped.empty());
    // Source volume times shot volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(silent->plays[1].volume, 0.4f);
    EXPECT_EQ(audio->playCount("pop"), 2);
    EXPECT_EQ(audio->playCount("never"), 0);
}

TEST_F(AudioFixture, PlayRestartsTheClipAndPitchReadsBack) {
    source->clip = clip("collect_cube", 1);
    source->pitch = 1.01f;
    source->play();
    source->pitch = 1.02f;
    source->play();
    EXPECT_FLOAT_EQ(source->pitch, 1.02f);
    EXPECT_EQ(audio->lastPitch("collect_cube"), 1.02f);
    EXPECT_FALSE(audio->lastPitch("win").has_value());
    ASSERT_EQ(silent->stopped.size(), 1u);
    EXPECT_EQ(silent->stopped[0], silent->plays[0].voice);
}

TEST_F(AudioFixture, IsPlayingLastsTheClipAtItsPitchInGameTime) {
    source->clip = clip("win", 1);
    // One second at double pitch lasts 0.5 seconds: still playing after 0.4, over after 0.6.
    source->pitch = 2;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    engine.runFrame(0.4f);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrame(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Thirty times the clip's length in one frame; a looping source ends only through stop().
    engine.runFrame(30);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PlayOnStartAndListenerVolume) {
    auto& autoSource = engine.createObject("Music").addComponent<core::AudioSource>();
    // playOnStart is left at its default here, so the next frame starts the clip.
    autoSource.clip = clip("theme", 3);
    engine.setAudioVolume(0);
    engine.runFrame(1 / 60.0f);
    // Volume 0 only silences the listener: the clip still starts and is counted.
    EXPECT_EQ(audio->playCount("theme"), 1);
    EXPECT_FLOAT_EQ(silent->listenerVolume, 0);
    engine.setAudioVolume(1);
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(silent->listenerVolume, 1);
}

TEST_F(AudioFixture, SoundOffStartsAndCountsNoEffect) {
    auto pop = clip("pop", 0.5f);
    engine.settings().setInt("Sound", 0);
    source->playOneShot(pop);
    source->clip = pop;
    source->play();
    // With sound off nothing is queued for later either: the count ends at 2, from the two shots
    // played after this.
    EXPECT_EQ(audio->playCount("pop"), 0);
    EXPECT_TRUE(silent->plays.empty());
    engine.settings().setInt("Sound", 1);
    source->playOneShot(pop);
    // A missing key counts as sound on.
    engine.settings().deleteKey("Sound");
    source->playOneShot(pop);
    EXPECT_EQ(audio->playCount("pop"), 2);

    // Switched off, a looping effect that sounds stops at once.
    source->loop = true;
    source->play();
    // The newest play is the loop; its voice id tells it apart from the one-shots before it.
    core::VoiceId hum = silent->plays.back().voice;
    engine.settings().setInt("Sound", 0);
    // The setting is noticed when a frame runs, and this single short frame must be enough.
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(std::count(silent->stopped.begin(), silent->stopped.end(), hum), 1);
}

class MusicFixture : public AudioFixture {
protected:
    std::shared_ptr<core::AudioClip> music(const std::string& name) {
        auto c = clip(name, 40);
        c->file = "assets/sounds/" + name + ".ogg";
        c->music = true;
        return c;
    }
    void frames(float seconds) {
        // Small steps let a fade pass through its middle values; 1.5 seconds are about 30 frames.
        for (float t = 0; t < seconds; t += 0.05f) engine.runFrame(0.05f);
    }
    float volumeOf(const std::string& name) const {
        // Searches from the newest play back, so a clip that was started again reports its current
        // voice.
        for (auto it = silent->plays.rbegin(); it != silent->plays.rend(); ++it)
            if (it->clip == name) return silent->volumes.at(it->voice);
        // No real volume is negative, so -1 marks a clip that never played.
        return -1;
    }
    bool stopped(const std::string& name) const {
        // Goes by the first play of that name, unlike volumeOf, which takes the latest.
        for (auto& p : silent->plays)
            if (p.clip == name) return std::count(silent->stopped.begin(), silent->stopped.end(), p.voice) > 0;
        return false;
    }
    core::MusicPlayer& player(const std::string& clipName, float volume = 0.5f) {
        // Each call adds another object, as a newly entered scene would bring its own player.
        auto& p = engine.createObject("Music").addComponent<core::MusicPlayer>();
        p.clip = music(clipName);
        p.volume = volume;
        return p;
    }
};

TEST_F(MusicFixture, ANewClipCrossfadesAndTheSameClipKeepsPlaying) {
    player("theme");
    // Long enough for the fade-in to finish, so the volume below is the player's own.
    frames(1.5f);
    ASSERT_EQ(audio->audibleMusic()->name, "theme");
    EXPECT_TRUE(silent->plays.back().loop);
    EXPECT_FLOAT_EQ(volumeOf("theme"), 0.5f);
    EXPECT_EQ(audio->playCount("theme"), 0);  // music is not an effect

    player("theme", 0.3f);  // the next scene's player of the same music
    frames(0.1f);
    // The second player has its own clip object with the same name, yet no new voice starts: the
    // music goes on and only its volume moves to 0.3.
    EXPECT_EQ(silent->plays.size(), 1u);
    EXPECT_FLOAT_EQ(volumeOf("theme"), 0.3f);

    player("other");
    // Half a second falls inside the crossfade, so both volumes lie strictly between silence and
    // their full values.
    frames(0.5f);
    EXPECT_EQ(audio->audibleMusic()->name, "other");
    float outgoing = volumeOf("theme"), incoming = volumeOf("other");
    EXPECT_GT(outgoing, 0.05f);
    EXPECT_LT(outgoing, 0.3f);
    EXPECT_GT(incoming, 0.05f);
    EXPECT_LT(incoming, 0.5f);
    EXPECT_FALSE(stopped("theme"));
    frames(1);
    EXPECT_TRUE(stopped("theme"));
    EXPECT_FLOAT_EQ(volumeOf("other"), 0.5f);
}

TEST_F(MusicFixture, ThePausePanelAndAnAdvertHoldItWhereItIs) {
    player("theme");
    frames(1.5f);
    core::VoiceId voice = silent->plays.back().voice;
    core::holdMusic(true);
    frames(0.1f);
    // Held music stops counting as audible at once, while its volume is still going down.
    EXPECT_EQ(audio->audibleMusic(), nullptr);
    EXPECT_FALSE(silent->paused[voice]);  // dipping first
    frames(0.5f);
    EXPECT_TRUE(silent->paused[voice]);
    EXPECT_FLOAT_EQ(silent->volumes[voice], 0);
    core::holdMusic(false);
    frames(0.5f);
    EXPECT_FALSE(silent->paused[voice]);
    EXPECT_FLOAT_EQ(silent->volumes[voice], 0.5f);

    auto* ads = core::SimulatedAdSdk::find(engine);
    // The Displayed event alone holds the music; no advert has to be loaded or shown first.
    ads->deliver(core::AdFormat::Interstitial, core::AdEvent::Displayed);
    frames(0.5f);
    EXPECT_TRUE(silent->paused[voice]);
    ads->deliver(core::AdFormat::Interstitial, core::AdEvent::Hidden);
    frames(0.5f);
    EXPECT_FALSE(silent->paused[voice]);
    // Still the one voice from the start: a hold pauses and resumes it, so the music goes on from
    // where it was.
    EXPECT_EQ(silent->plays.size(), 1u);
    EXPECT_TRUE(silent->stopped.empty());
}

TEST_F(MusicFixture, ASceneWithoutAPlayerFadesTheMusicOut) {
    player("theme");
    frames(1.5f);
    // The call alone, with no player created after it, starts the fade-out.
    audio->sceneChanged();
    frames(0.5f);
    EXPECT_FALSE(stopped("theme"));
    EXPECT_LT(volumeOf("theme"), 0.5f);
    EXPECT_EQ(audio->audibleMusic(), nullptr);
    frames(1);
    EXPECT_TRUE(stopped("theme"));
}

TEST_F(MusicFixture, MusicOffStartsNoneAndStopsItAtOnce) {
    engine.settings().setInt("Music", 0);
    player("theme");
    frames(0.5f);
    EXPECT_TRUE(silent->plays.empty());
    EXPECT_EQ(audio->audibleMusic(), nullptr);

    engine.settings().deleteKey("Music");  // absent means on
    frames(0.1f);
    // The waiting player begins by itself once the setting allows it; no second player is needed.
    ASSERT_EQ(silent->plays.size(), 1u);
    engine.settings().setInt("Music", 0);
    // One frame of 0.01 seconds is far too short for a fade, so the stop must be immediate.
    engine.runFrame(0.01f);
    EXPECT_EQ(silent->stopped, std::vector<core::VoiceId>{silent->plays[0].voice});
    EXPECT_EQ(audio->audibleMusic(), nullptr);
}

// A sound device that only counts what it is asked to start.
struct CountingBackend : core::AudioBackend {
    int plays = 0;
    // Counting up first makes the voice ids start at 1 and differ from each other.
    core::VoiceId play(std::shared_ptr<const core::AudioClip>, float, float, bool) override { return ++plays; }
    void stop(core::VoiceId) override {}
    void setVolume(core::VoiceId, float) override {}
    void setPitch(core::VoiceId, float) override {}
    void setPaused(core::VoiceId, bool) override {}
    void setListenerVolume(float) override {}
};

TEST(Music, WaitsForItsFileThenDecodesOverFramesWhereADeviceReadsIt) {
    core::EngineHost device;
    auto backend = std::make_unique<CountingBackend>();
    // Taken before the move below hands the backend over to the options.
    auto* counting = backend.get();
    core::ServiceOptions options;
    options.audioBackend = std::move(backend);
    core::installServices(device, std::move(options));
    std::vector<std::string> asked;
    // Captured by reference, so changing it later changes what the system is told.
    bool there = false;
    device.service<core::AudioSystem>().setFileReady([&](const std::string& file) {
        asked.push_back(file);
        return there;
    });
    auto theme = std::make_shared<core::AudioClip>();
    theme->name = "music_launcher";
    theme->file = "assets/sounds/music_launcher.ogg";
    theme->music = true;
    device.createObject("Music").addComponent<core::MusicPlayer>().clip = theme;
    for (int i = 0; i < 3; ++i) device.runFrame(0.05f);
    EXPECT_EQ(counting->plays, 0);
    // Asked once in each of the three frames, and nothing plays while the answer is no.
    EXPECT_EQ(asked, std::vector<std::string>(3, theme->file));

    there = true;
    int frames = 0;
    // The limit ends the test with a failure instead of a hang if the music never starts.
    while (counting->plays == 0 && frames < 1000) {
        device.runFrame(0.05f);
        ++frames;
    }
    EXPECT_EQ(counting->plays, 1);
    EXPECT_GT(frames, 10);  // no one frame decodes the whole loop
    core::AudioStreamInfo info;
    std::string why;
    ASSERT_TRUE(core::probeOggVorbis(theme->file, info, why));
    EXPECT_TRUE(theme->decoded());
    EXPECT_EQ(theme->channels(), 2);
    // Two samples per frame in stereo, so the whole file was decoded before play was called.
    EXPECT_EQ(static_cast<long long>(theme->samples().size()), info.frames * 2);
}

TEST_F(MusicFixture, TheSilentBackendReadsNoFileSoNeverWaits) {
    // The answer stays no for good, yet the music starts.
    audio->setFileReady([&](const std::string&) { return false; });
    player("theme");
    frames(0.2f);
    EXPECT_EQ(silent->plays.size(), 1u);
}

}  // namespace
