#pragma once
// Picks the sandwich level to play from the stored level number and shows
// only that level object.
#include <vector>

#include "core/Game.h"

class LevelManager : public core::Component {
public:
    // The stored zero-based level to play; shown to the player plus 1.
    static constexpr const char* kLevelNumberKey = "LevelNumber";

    int currentLevel = 0;
    std::vector<core::Ref<core::GameObject>> LevelObjects;

    void onEnabled() override;
    void CheckLevelToBePlayed(int levelIndex);

    // A random level past the shipped list: the drawn one, or when `played`
    // marks it (played in this visit: finished, lost or skipped, so not
    // playable again until a reload) the next unmarked one after it. -1 when
    // every level is marked.
    static int pickPlayable(core::Random& random, const std::vector<bool>& played);

    static void describe(core::TypeBuilder<LevelManager>& t);
};
