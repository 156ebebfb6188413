// Proves every shipped sandwich level can be won, by letting the game itself
// play every order of folds a player can make (FoldSearch.h), and names any
// level that cannot. A change to the game's fold or win rules shows here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FoldSearch.h"
#include "support/SharedResult.h"
#include "harness/Bootstrap.h"
#include "core/SceneLoader.h"
#include "sandwich/LevelManager.h"
#include "sandwich/SwipeController.h"

namespace sandwich_levels {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Outcomes, canWin, canLose, canFinishEverySlice, winningOrder, faults, movable)
}  // namespace sandwich_levels

namespace {

using sandwich_levels::Outcomes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kShippedScene = "scenes/sandwich.json";

struct Played {
    std::string name;
    Outcomes outcomes;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Played, name, outcomes)

std::vector<Played> playAll(const std::string& sceneFile) {
    std::vector<Played> out;
    const auto names = sandwich_levels::levelNames(sceneFile);
    for (std::size_t i = 0; i < names.size(); ++i)
        out.push_back({names[i], sandwich_levels::searchFoldOrders(sceneFile, static_cast<int>(i))});
    return out;
}

const std::vector<Played>& shipped() {
    static const std::vector<Played> levels =
        test_support::sharedResult<std::vector<Played>>("sandwich-shipped", [] { return playAll(kShippedScene); });
    return levels;
}

// The broken levels of the fixture, played in the shipped scene.
const std::vector<Played>& faulty() {
    static const std::vector<Played> levels = [] {
        auto file = std::filesystem::temp_directory_path() / ("snackbox-faulty-" + std::to_string(getpid()) + ".json");
        sandwich_levels::sceneWithLevelsOf(kShippedScene, "tests/fixtures/sandwich_levels_faulty.json", file.string());
        auto played = playAll(file.string());
        std::filesystem::remove(file);
        return played;
    }();
    return levels;
}

TEST(SandwichLevels, EveryShippedLevelCanBeWon) {
    std::vector<std::string> unwinnable;
    for (const auto& level : shipped())
        if (!level.outcomes.canWin) unwinnable.push_back(level.name);
    EXPECT_THAT(unwinnable, IsEmpty()) << "no order of folds wins these levels";
}

TEST(SandwichLevels, EveryShippedLevelCanBeBuiltWholeWithTheTopBreadLast) {
    std::vector<std::string> incomplete;
    for (const auto& level : shipped())
        if (!level.outcomes.canFinishEverySlice) incomplete.push_back(level.name);
    EXPECT_THAT(incomplete, IsEmpty()) << "these levels cannot be won with every slice folded in";
}

TEST(SandwichLevels, FromTheThirdLevelOnAWrongOrderLoses) {
    const auto& levels = shipped();
    ASSERT_GE(levels.size(), 18u) << "stored level numbers 0 to 17 pick their level object directly";
    std::vector<std::string> tooEasy;
    for (std::size_t i = 2; i < levels.size(); ++i)
        if (levels[i].outcomes.movable < 3 || !levels[i].outcomes.canLose) tooEasy.push_back(levels[i].name);
    EXPECT_THAT(tooEasy, IsEmpty());
}

TEST(SandwichLevels, EveryShippedSliceFoldsTheWayItIsSwiped) {
    std::vector<std::string> faults;
    for (const auto& level : shipped())
        for (const std::string& f : level.outcomes.faults) faults.push_back(level.name + "/" + f);
    EXPECT_THAT(faults, IsEmpty());
}

// Every slice of every level, as the loaded scene holds them.
template <class Visit>
void forEachSlice(Visit visit) {
    auto engine = core::makeGameEngine({});
    ASSERT_TRUE(engine->scenes().loadFile(kShippedScene));
    auto* manager = engine->findFirst<LevelManager>();
    ASSERT_NE(manager, nullptr);
    for (auto& level : manager->LevelObjects)
        for (int i = 0; i < level->childCount(); ++i) visit(*engine, *level, level->transform().child(i).gameObject());
}

// Two bread slices look alike; the plate tells the one that stays from the one
// to lay last.
TEST(SandwichLevels, OnlyTheBreadThatNeverMovesLiesOnAPlate) {
    std::vector<std::string> wrong;
    forEachSlice([&](core::EngineHost& engine, core::GameObject& level, core::GameObject& slice) {
        bool bread = slice.name().find("Bread") != std::string::npos;
        bool moves = slice.getComponent<Sandwich::SwipeController>() != nullptr;
        bool onPlate = engine.findPath(slice.path() + "/Mesh/Plate") != nullptr;
        if (onPlate != (bread && !moves)) wrong.push_back(level.name() + "/" + slice.name());
    });
    EXPECT_THAT(wrong, IsEmpty());
}

TEST(SandwichLevels, EverySliceLiesOnTheBoard) {
    std::vector<std::string> off;
    forEachSlice([&](core::EngineHost& engine, core::GameObject& level, core::GameObject& slice) {
        core::GameObject* board = engine.findPath("Board");
        ASSERT_NE(board, nullptr);
        const core::Vec3 centre = board->transform().position(), size = board->transform().localScale();
        constexpr float kHalfSlice = 0.5f;  // the widest slice, its collider
        const core::Vec3 at = slice.transform().position();
        if (std::abs(at.x - centre.x) + kHalfSlice > size.x / 2 || std::abs(at.z - centre.z) + kHalfSlice > size.z / 2)
            off.push_back(level.name() + "/" + slice.name());
    });
    EXPECT_THAT(off, IsEmpty()) << "these slices hang off the board";
}

// The checker itself: a fixture of broken levels, each named for its fault,
// played by the shipped scene's managers.
TEST(SandwichLevelChecker, NamesTheLevelsNoOrderCanWin) {
    std::vector<std::string> unwinnable, losable;
    for (const auto& level : faulty()) {
        if (!level.outcomes.canWin) unwinnable.push_back(level.name);
        if (level.outcomes.canLose) losable.push_back(level.name);
    }
    EXPECT_THAT(unwinnable, ElementsAre("BreadNeverWakes", "NoBreadToFinish"));
    EXPECT_THAT(losable, ElementsAre("Winnable", "TwoSlicesStranded"));
}

TEST(SandwichLevelChecker, ExplainsWhyASliceCannotBeSwiped) {
    const auto& levels = faulty();
    ASSERT_EQ(levels.size(), 5u);
    ASSERT_EQ(levels[2].name, "TwoSlicesStranded");
    // Two pairs of slices aimed at each other: the second of a pair has nowhere
    // to land, and the game counts it folded all the same.
    EXPECT_THAT(levels[2].outcomes.faults,
                ElementsAre("Cheese: swiped left after Ham, it is left beside Ham instead of landing on it",
                            "Lettuce: swiped left after Ham, Cheese, Tomato, it is left beside Tomato instead of "
                            "landing on it",
                            "Tomato: swiped right after Ham, Cheese, Lettuce, it is left beside Lettuce instead of "
                            "landing on it",
                            "Ham: swiped right after Cheese, it is left beside Cheese instead of landing on it"));
    ASSERT_EQ(levels[4].name, "SwipeAway");
    EXPECT_THAT(levels[4].outcomes.faults,
                ElementsAre("BreadTop: swiped up, it lands on BreadBottom, which does not lie that way"));
    EXPECT_THAT(levels[0].outcomes.winningOrder, ElementsAre("Ham", "Cheese", "BreadTop"));
}

}  // namespace
