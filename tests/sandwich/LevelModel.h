#pragma once
// The sandwich levels as the fold rules see them, read straight from a scene
// file, and a search over every order in which the player can fold them.
//
// What the search lets the player do, as the game does: a slice folds when it
// still has its fold component, its swipe detector is awake (enabled in the
// scene, or woken by a slice landing on it), it has a collider to press, and
// the swipe flag that points at its target is set. One more condition keeps
// the proof honest about what the player sees: a slice folds onto its target
// only while the target still lies in its own cell (a fold onto a slice that
// has already turned away lands beside the stack). The first bread slice to
// land decides: won when at most one other slice could still move.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sandwich_levels {

struct Slice {
    std::string name;
    float x = 0, z = 0;
    int childCount = 0;
    bool hasFold = false;    // a fold component: counts as movable until it lands
    std::string targetPath;  // its newParent
    int target = -1;         // index in the level, -1 when outside it or missing
    bool detectorPresent = false;
    bool detectorAwake = false;  // enabled in the scene
    bool left = false, right = false, up = false, down = false;
    bool hasCollider = false;
    bool hasShowcase = false;
    bool onPlate = false;  // its mesh lies on a plate: the bread the sandwich is built on
    bool isBread() const { return name.find("Bread") != std::string::npos; }
};

struct Level {
    std::string name;
    std::vector<Slice> slices;
    // Why a slice can never be swiped onto its target, one line each.
    std::vector<std::string> faults;
};

// The level objects of the scene's LevelManager, in order. Throws
// std::runtime_error naming what is missing when the file has no such list.
std::vector<Level> loadLevels(const nlohmann::json& scene);

struct Outcomes {
    bool canWin = false;
    bool canLose = false;
    bool canFinishEverySlice = false;  // a win with no slice left unfolded
    // A winning order by slice name: the first found that folds every slice in, else the first found.
    std::vector<std::string> winningOrder;
};

Outcomes searchFoldOrders(const Level& level);

int movableCount(const Level& level);

}  // namespace sandwich_levels
