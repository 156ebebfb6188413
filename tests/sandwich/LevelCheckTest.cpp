// Proves every shipped sandwich level can be won, by trying every order of
// folds a player can make, and names any level that cannot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelModel.h"

namespace {

using sandwich_levels::Level;
using sandwich_levels::loadLevels;
using sandwich_levels::movableCount;
using sandwich_levels::searchFoldOrders;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Paths are relative to the working directory. A missing file throws here with its name instead of
// surfacing as a parse error.
std::vector<Level> levelsOf(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file);
    return loadLevels(nlohmann::json::parse(in));
}

// Parsed on the first call and shared by the tests after that. If loading throws, the static stays
// uninitialised and the next call tries again.
const std::vector<Level>& shipped() {
    static const std::vector<Level> levels = levelsOf("scenes/sandwich.json");
    return levels;
}

TEST(SandwichLevels, EveryShippedLevelCanBeWon) {
    // Names are collected rather than asserted one by one, so a single run lists every failing
    // level.
    std::vector<std::string> unwinnable;
    for (const Level& level : shipped())
        if (!searchFoldOrders(level).canWin) unwinnable.push_back(level.name);
    EXPECT_THAT(unwinnable, IsEmpty()) << "no order of folds wins these levels";
}

TEST(SandwichLevels, EveryShippedLevelCanBeBuiltWholeWithTheTopBreadLast) {
    // Stricter than being winnable: a win is also granted with one other slice still lying
    // unfolded, while this needs the bread to be the last movable slice left.
    std::vector<std::string> incomplete;
    for (const Level& level : shipped())
        if (!searchFoldOrders(level).canFinishEverySlice) incomplete.push_back(level.name);
    EXPECT_THAT(incomplete, IsEmpty()) << "these levels cannot be won with every slice folded in";
}

TEST(SandwichLevels, FromTheThirdLevelOnAWrongOrderLoses) {
    const auto& levels = shipped();
    ASSERT_GE(levels.size(), 18u) << "stored level numbers 0 to 17 pick their level object directly";
    std::vector<std::string> tooEasy;
    // Index 2 is the third level. Losing takes at least three movable slices at the moment the
    // bread is folded, so a smaller count settles the matter without a search.
    for (std::size_t i = 2; i < levels.size(); ++i)
        if (movableCount(levels[i]) < 3 || !searchFoldOrders(levels[i]).canLose) tooEasy.push_back(levels[i].name);
    EXPECT_THAT(tooEasy, IsEmpty());
}

TEST(SandwichLevels, EveryShippedSliceCanBeSwipedOntoItsTarget) {
    // The faults were recorded while the levels were loaded; the level name is put in front to
    // tell them apart.
    std::vector<std::string> faults;
    for (const Level& level : shipped())
        for (const std::string& f : level.faults) faults.push_back(level.name + "/" + f);
    EXPECT_THAT(faults, IsEmpty());
}

// Two bread slices look alike; the plate tells the one that stays from the one
// to lay last.
TEST(SandwichLevels, OnlyTheBreadThatNeverMovesLiesOnAPlate) {
    // The test works both ways: bread without an enabled fold must have a plate, and every other
    // slice must have none.
    std::vector<std::string> wrong;
    for (const Level& level : shipped())
        for (const auto& s : level.slices)
            if (s.onPlate != (s.isBread() && !s.hasFold)) wrong.push_back(level.name + "/" + s.name);
    EXPECT_THAT(wrong, IsEmpty());
}

TEST(SandwichLevels, EverySliceLiesOnTheBoard) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream("scenes/sandwich.json"));
    const nlohmann::json* board = nullptr;
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "Board") board = &object;
    ASSERT_NE(board, nullptr);
    const auto& at = (*board)["position"];
    const auto& size = (*board)["scale"];
    // Scale is taken as the full width, so half of it reaches from centre to edge. With a board 5
    // wide centred on 0, a slice at x 2 just fits (2 + 0.5 = 2.5) and one at 2.1 hangs off.
    const float halfX = size[0].get<float>() / 2, halfZ = size[2].get<float>() / 2;
    const float x0 = at[0].get<float>(), z0 = at[2].get<float>();
    constexpr float kHalfSlice = 0.5f;  // the widest slice, its collider
    std::vector<std::string> off;
    for (const Level& level : shipped())
        for (const auto& s : level.slices)
            if (std::abs(s.x - x0) + kHalfSlice > halfX || std::abs(s.z - z0) + kHalfSlice > halfZ)
                off.push_back(level.name + "/" + s.name);
    EXPECT_THAT(off, IsEmpty()) << "these slices hang off the board";
}

// The checker itself: a fixture of broken levels, each named for its fault.
TEST(SandwichLevelChecker, NamesTheLevelsNoOrderCanWin) {
    // The two lists are independent. TwoSlicesStranded is in both, since its bread can be folded
    // too early but never in time; BreadNeverWakes is only in the first, as its bread is never
    // folded at all.
    std::vector<std::string> unwinnable, losable;
    for (const Level& level : levelsOf("tests/fixtures/sandwich_levels_faulty.json")) {
        auto outcomes = searchFoldOrders(level);
        if (!outcomes.canWin) unwinnable.push_back(level.name);
        if (outcomes.canLose) losable.push_back(level.name);
    }
    EXPECT_THAT(unwinnable, ElementsAre("BreadNeverWakes", "TwoSlicesStranded", "NoBreadToFinish", "SwipeAway"));
    EXPECT_THAT(losable, ElementsAre("Winnable", "TwoSlicesStranded"));
}

TEST(SandwichLevelChecker, ExplainsWhyASliceCannotBeSwiped) {
    auto levels = levelsOf("tests/fixtures/sandwich_levels_faulty.json");
    // Relies on the order of levels in the fixture; the name check below catches a reordering.
    const Level& swipeAway = levels.at(4);
    ASSERT_EQ(swipeAway.name, "SwipeAway");
    // One wrong flag gives two faults: the first for the flag itself, the second because no other
    // flag points at the target.
    EXPECT_THAT(swipeAway.faults, ElementsAre("BreadTop: its swipe up does not lead to BreadBottom",
                                              "BreadTop: no swipe it allows leads to BreadBottom"));
    auto winnable = searchFoldOrders(levels.at(0));
    EXPECT_THAT(winnable.winningOrder, ElementsAre("Ham", "Cheese", "BreadTop"));
}

}  // namespace
