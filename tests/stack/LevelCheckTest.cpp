// Checks every shipped stack layout for what a player on a phone meets: a
// start with time to look, a first level that teaches, hazards that can be
// dodged without split-second timing, and a run that the screen-only bot of
// ScreenBot.h wins. Layouts no player could win must fail the same checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "harness/Bootstrap.h"
#include "stack/CareerRun/LevelManager.h"
#include "stack/UIManager.h"
#include "stack/ScreenBot.h"

namespace {

using stacktest::Box;
using stacktest::Layout;
using stacktest::ScreenBot;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr float kSurveySeconds = 6;
constexpr float kClearStartSeconds = 2;

std::vector<Layout> shipped() {
    std::vector<Layout> out;
    for (int scene = 1; scene <= SandwichStack::UIManager::kLastLevelScene; ++scene) {
        if (scene == SandwichStack::UIManager::kLoadingScene) continue;
        auto engine = core::makeGameEngine(core::BootOptions{});
        engine->loadScene(scene);
        engine->runFrame(stacktest::kFrame);
        engine->runFrame(stacktest::kFrame);
        auto* levels = engine->findFirst<CareerRun::LevelManager>();
        const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
        for (int layout = 0; layout < count; ++layout) out.push_back({scene, layout, ""});
    }
    return out;
}

// The order a fresh install plays them in: every level scene with the second
// layout, then all with the third, then all with the first.
std::vector<Layout> playOrder() {
    std::vector<Layout> out;
    for (int layout : {1, 2, 0})
        for (int scene : {1, 3, 4}) out.push_back({scene, layout, ""});
    return out;
}

// Hazards that reach into the starting lane within the first seconds of the run.
std::vector<std::string> startLaneBlockers(const Layout& layout) {
    ScreenBot run(layout);
    std::vector<std::string> out;
    float reach = run.runnerStart().z + kClearStartSeconds * run.forwardSpeed() + stacktest::kPileHalfWidth;
    for (const auto& [name, r] : run.surveyColliders(kSurveySeconds))
        if (r.coversLane(run.runnerStart().x) && r.lo.z < reach) out.push_back(layout.name() + " " + name);
    return out;
}

// Layouts no player could win, each for its own reason.
const Layout kUnfair[] = {
    // A post right in front of the runner: gone before a thumb can move.
    {0, 0, "tests/fixtures/stack_unfair_post_at_start.json"},
    // Its camera shows the track less than half a second ahead.
    {0, 0, "tests/fixtures/stack_unfair_short_sight.json"},
};

TEST(StackLevels, NineLayoutsAreShipped) { EXPECT_EQ(shipped().size(), 9u); }

TEST(StackLevels, NoHazardTakesTheBottomPieceInEveryLane) {
    std::vector<std::string> unfair;
    for (const Layout& layout : shipped()) {
        ScreenBot run(layout);
        for (const auto& [name, r] : run.surveyColliders(kSurveySeconds)) {
            bool blocking = r.lo.y < run.baseY() + stacktest::kBottomPieceReach;
            if (blocking && std::all_of(std::begin(stacktest::kLanes), std::end(stacktest::kLanes),
                                        [&hazard = r](float l) { return hazard.coversLane(l); }))
                unfair.push_back(layout.name() + " " + name);
        }
    }
    EXPECT_THAT(unfair, IsEmpty()) << "these hazards can be dodged only by timing";
}

TEST(StackLevels, NothingStandsInTheStartingLaneForTwoSeconds) {
    std::vector<std::string> blockers;
    for (const Layout& layout : shipped()) {
        auto found = startLaneBlockers(layout);
        blockers.insert(blockers.end(), found.begin(), found.end());
    }
    EXPECT_THAT(blockers, IsEmpty());
    EXPECT_THAT(startLaneBlockers(kUnfair[0]), Not(IsEmpty()));
}

TEST(StackLevels, TheFirstLevelTeachesAndLaterOnesRampUp) {
    struct Level {
        std::string name;
        int hazards, moving;
        float speed;
    };
    std::vector<Level> levels;
    for (const Layout& layout : playOrder()) {
        ScreenBot run(layout);
        auto hazards = run.hazards();
        int moving = static_cast<int>(std::count_if(hazards.begin(), hazards.end(), [](auto& h) { return h.second; }));
        levels.push_back({layout.name(), static_cast<int>(hazards.size()), moving, run.forwardSpeed()});
    }
    const Level& first = levels.front();
    EXPECT_EQ(first.moving, 0) << "the first level's hazards all stand still";
    EXPECT_LE(first.hazards, 6) << "the first level has few hazards";
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_LT(first.hazards, levels[i].hazards) << levels[i].name;
        EXPECT_LE(first.speed, levels[i].speed) << levels[i].name;
    }
    auto sum = [&](size_t from) {
        return std::accumulate(levels.begin() + from, levels.begin() + from + 3, 0,
                               [](int n, const Level& l) { return n + l.hazards; });
    };
    EXPECT_LT(sum(0), sum(3)) << "levels 4 to 6 have more hazards than 1 to 3";
    EXPECT_LT(sum(3), sum(6)) << "levels 7 to 9 have more hazards than 4 to 6";
}

TEST(StackLevels, EveryLayoutIsWonByABotThatSeesOnlyTheScreen) {
    std::vector<std::string> lost;
    stacktest::ViewReport view;
    for (const Layout& layout : shipped()) {
        ScreenBot run(layout);
        stacktest::Result result = run.play(&view);
        std::printf("%s: %s\n", layout.name().c_str(), result.summary().c_str());
        if (!result.won) lost.push_back(layout.name());
    }
    EXPECT_THAT(lost, IsEmpty()) << "the bot could not win these layouts";
    EXPECT_THAT(view.problems, IsEmpty()) << "the camera must show the pile and the track ahead";
}

TEST(StackLevels, LayoutsNoPlayerCouldWinFailTheBot) {
    for (const Layout& layout : kUnfair) {
        ScreenBot run(layout);
        EXPECT_FALSE(run.play().won) << layout.name();
    }
}

}  // namespace
