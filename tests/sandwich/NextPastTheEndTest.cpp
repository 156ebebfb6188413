// Past the last shipped level, Next picks at random among the levels that
// can still be played in this visit: never one finished, lost or skipped
// since the scene loaded, and never the one just played.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "harness/Bootstrap.h"
#include "core/EngineHost.h"
#include "sandwich/LevelManager.h"
#include "sandwich/UIManager.h"

namespace {

TEST(SandwichNextPastTheEnd, APickIsNeverAMarkedLevel) {
    struct Case {
        const char* name;
        std::vector<bool> played;
        int only;  // the one pick possible, or -1 for none, or -2 for any unmarked
    };
    const std::vector<Case> cases = {
        {"nothing played", std::vector<bool>(22, false), -2},
        {"one left",
         [] {
             std::vector<bool> p(22, true);
             p[7] = true, p[13] = false;
             return p;
         }(),
         13},
        {"the first left",
         [] {
             std::vector<bool> p(22, true);
             p[0] = false;
             return p;
         }(),
         0},
        {"every other",
         [] {
             std::vector<bool> p(22);
             for (std::size_t i = 0; i < p.size(); i += 2) p[i] = true;
             return p;
         }(),
         -2},
        {"all played", std::vector<bool>(22, true), -1},
        {"no levels", {}, -1},
    };
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            core::Random random(seed);
            int pick = LevelManager::pickPlayable(random, c.played);
            if (c.only != -2) {
                ASSERT_EQ(pick, c.only) << c.name << ", seed " << seed;
                continue;
            }
            ASSERT_GE(pick, 0) << c.name << ", seed " << seed;
            ASSERT_LT(pick, static_cast<int>(c.played.size()));
            EXPECT_FALSE(c.played[static_cast<std::size_t>(pick)]) << c.name << ", seed " << seed;
        }
}

class SandwichNextPastTheEndVisit : public ::testing::TestWithParam<unsigned long long> {};

// Next after Next in one visit, as skips do: each shows a level not seen in
// the visit; once all have been, the scene loads again with all of them fresh.
TEST_P(SandwichNextPastTheEndVisit, EachNextShowsALevelNotYetPlayed) {
    core::BootOptions options;
    options.seed = GetParam();
    auto engine = core::makeGameEngine(std::move(options));
    engine->settings().setInt(LevelManager::kLevelNumberKey, 40);
    engine->loadScene("Sandwich");
    engine->runFrame(1.0f / 60);  // the load
    engine->runFrame(1.0f / 60);  // the starts
    auto* levels = engine->findFirst<LevelManager>();
    ASSERT_NE(levels, nullptr);
    const int count = static_cast<int>(levels->LevelObjects.size());
    auto shownLevel = [&] {
        int shown = -1;
        for (int i = 0; i < count; ++i)
            if (levels->LevelObjects[static_cast<std::size_t>(i)]->activeSelf()) shown = i;
        return shown;
    };
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    seen[static_cast<std::size_t>(shownLevel())] = true;
    Sandwich::UIManager::instance->Play();
    for (int next = 1; next < count; ++next) {
        Sandwich::UIManager::instance->Next();
        engine->runFrame(1.0f / 60);
        int shown = shownLevel();
        ASSERT_GE(shown, 0);
        EXPECT_FALSE(seen[static_cast<std::size_t>(shown)])
            << "Next " << next << " showed level " << shown + 1 << " again";
        seen[static_cast<std::size_t>(shown)] = true;
    }
    Sandwich::UIManager::instance->Next();
    engine->runFrame(1.0f / 60);
    EXPECT_EQ(engine->activeSceneName(), "Sandwich");
    EXPECT_TRUE(engine->findPath("Canvas/MenuPanel")->activeSelf()) << "a fresh visit starts at its menu";
    EXPECT_EQ(engine->settings().getInt(LevelManager::kLevelNumberKey), 40 + count);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SandwichNextPastTheEndVisit, ::testing::Range(1ULL, 9ULL));

}  // namespace
