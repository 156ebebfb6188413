/*
 * Checks audio sources against the silent backend, which records plays, stops and volume instead
 * of making sound. A source passes its requests to the audio system, and the tests read the
 * outcome from the backend's lists and from the system's counts by clip name. Playing time follows
 * the frame times given to the engine, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include "core/Audio.h"
#include "core/AudioSource.h"
#include "core/EngineHost.h"
#include "core/Services.h"

namespace {

// The clip carries only a name and a length in seconds, which is all these checks need.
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
        silent = audio->silentBackend();
        source = &engine.createObject("Speaker").addComponent<core::AudioSource>();
        // Has to be off before the first frame, so that the shared speaker starts nothing by
        // itself.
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
    EXPECT_TRUE(silent->stopped.empty());
    // The source volume and the shot volume multiply: 0.5 * 0.8 = 0.4.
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
    // The second play stops the first voice, unlike playOneShot, where the sounds overlap.
    ASSERT_EQ(silent->stopped.size(), 1u);
    EXPECT_EQ(silent->stopped[0], silent->plays[0].voice);
}

TEST_F(AudioFixture, IsPlayingLastsTheClipAtItsPitchInGameTime) {
    source->clip = clip("win", 1);
    source->pitch = 2;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // One second at pitch 2 lasts 0.5 seconds, so the clip still plays after 0.4 and is over after
    // 0.6.
    engine.runFrame(0.4f);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrame(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    engine.runFrame(30);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PlayOnStartAndListenerVolume) {
    auto& autoSource = engine.createObject("Music").addComponent<core::AudioSource>();
    autoSource.clip = clip("theme", 3);
    // Volume 0 silences the listener but does not prevent the start, so the theme is still counted
    // once.
    engine.setAudioVolume(0);
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(audio->playCount("theme"), 1);
    EXPECT_FLOAT_EQ(silent->listenerVolume, 0);
    engine.setAudioVolume(1);
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(silent->listenerVolume, 1);
}

}  // namespace
