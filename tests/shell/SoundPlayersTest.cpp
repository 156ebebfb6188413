#include <gtest/gtest.h>

#include "core/AudioSystem.h"
#include "core/EngineHost.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "shell/SoundManager.h"
#include "shell/Sandwich/SoundManager.h"
#include "shell/SandwichStack/AudioManager.h"

namespace {

struct AudioFixture : ::testing::Test {
    core::EngineHost engine;
    core::AudioSystem& audio = engine.addService(std::make_unique<core::AudioSystem>(engine));
    std::shared_ptr<core::AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<core::AudioClip>();
        c->name = name;
        return c;
    }
    // Refers to the backend's own list, so each call sees the plays made since the last one.
    const std::vector<core::SilentAudioBackend::Play>& plays() { return audio.silentBackend()->plays; }
};

}  // namespace

TEST_F(AudioFixture, StackOneShotsOfOneFrameOverlapAtTheGivenVolume) {
    auto& player = engine.createObject("Audio").addComponent<SandwichStack::AudioManager>();
    player.clips = {clip("pickup"), clip("drop")};
    engine.runFrame(1.0f / 60);
    player.PlaySound(0, 0.8f);
    player.PlaySound(1, 0.8f);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "pickup");
    EXPECT_EQ(plays()[1].clip, "drop");
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.8f);
    // Nothing was stopped, so the second sound did not cut off the first.
    EXPECT_TRUE(audio.silentBackend()->stopped.empty());
}

TEST_F(AudioFixture, StackPlayerFailsWithoutPlayingBeforeStartedOrOutsideItsClips) {
    auto& player = engine.createObject("Audio").addComponent<SandwichStack::AudioManager>();
    player.clips = {clip("pickup")};
    // No frame has run yet, so even a valid index must fail. After the frame the same player fails
    // on the index instead: 1 is just past its single clip and -1 is below the range.
    EXPECT_THROW(player.PlaySound(0, 0.8f), core::MissingReference);
    engine.runFrame(1.0f / 60);
    EXPECT_THROW(player.PlaySound(1, 0.8f), core::IndexOutOfRange);
    EXPECT_THROW(player.PlaySound(-1, 0.8f), core::IndexOutOfRange);
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioFixture, SandwichPlayerKeepsItsFirstInstanceAndRemovesALaterOneAtOnce) {
    auto& first = engine.createObject("Sounds").addComponent<Sandwich::SoundManager>();
    engine.createObject("Sounds2").addComponent<Sandwich::SoundManager>();
    EXPECT_EQ(engine.findPath("Sounds2"), nullptr);  // within the creating call
    EXPECT_EQ(Sandwich::SoundManager::instance.getOrNull(), &first);
}

TEST_F(AudioFixture, SandwichPlayerPlaysItsSourceByIndex) {
    auto& obj = engine.createObject("Sounds");
    auto& fold = obj.addComponent<core::AudioSource>();
    fold.clip = clip("fold");
    // Otherwise the source could add a play of its own in the first frame and spoil the count of
    // one below.
    fold.playOnStart = false;
    auto& player = obj.addComponent<Sandwich::SoundManager>();
    player.audios = {&fold};
    engine.runFrame(1.0f / 60);
    player.PlaySound(0);
    EXPECT_THROW(player.PlaySound(1), core::IndexOutOfRange);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "fold");
}

// Does not use the fixture, because installServices supplies the audio system here.
TEST(SoundManagerTable, AnEntryPlaysAtItsOwnVolumeAndPitchAndOnlyTheFirstOfANameIsUsed) {
    core::EngineHost engine;
    core::installServices(engine);
    ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/shell_sounds.json"));
    engine.runFrame(1.0f / 60);
    SoundManager::instance->Play("col");
    SoundManager::instance->Play("col");
    auto& plays = engine.service<core::AudioSystem>().silentBackend()->plays;
    // Two calls must give exactly two plays; a second entry named "col" sounding as well would
    // raise the count.
    ASSERT_EQ(plays.size(), 2u);
    for (auto& play : plays) {
        EXPECT_EQ(play.clip, "col");
        EXPECT_FLOAT_EQ(play.volume, 0.5f);
        EXPECT_FLOAT_EQ(play.pitch, 1.2f);
    }
}
