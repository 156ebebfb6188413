#pragma once
// Every order in which a player can fold a sandwich level, played by the game
// itself: a headless game plays the level, each slice is swiped on screen as a
// finger would, every way, and the game's own fold code decides what moves,
// where it lands and whether the level is won or lost. A state (the slices
// folded so far) is reached again by replaying its folds in a fresh game.
#include <string>
#include <vector>

namespace sandwich_levels {

struct Outcomes {
    bool canWin = false;
    bool canLose = false;
    bool canFinishEverySlice = false;  // a win with no slice left unfolded
    // A winning order by slice name: the first found that folds every slice in, else the first found.
    std::vector<std::string> winningOrder;
    // Slices that no swipe folds along the way the finger went, or that some
    // order leaves beside their target instead of on it, one line each.
    std::vector<std::string> faults;
    int movable = 0;  // slices with a fold at the start
};

// The level objects of the scene's LevelManager, in order.
std::vector<std::string> levelNames(const std::string& sceneFile);

// Plays level `level` (its stored level number) of the scene file.
Outcomes searchFoldOrders(const std::string& sceneFile, int level);

// The scene file with its levels replaced by those of `levelsFile` (a file
// whose "Levels" object holds level objects): broken levels played by the
// shipped scene's own managers and screens. Returns the written file's path.
std::string sceneWithLevelsOf(const std::string& sceneFile, const std::string& levelsFile, const std::string& outFile);

}  // namespace sandwich_levels
