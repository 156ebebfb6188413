/*
 * Enabling turns the stored number into an index and hands it to CheckLevelToBePlayed, which
 * switches the level objects. An index past the end of LevelObjects is redrawn in currentLevel
 * alone, so the settings keep the higher number.
 */
#include "sandwich/LevelManager.h"

#include <string>

#include "core/Registration.h"

void LevelManager::onEnabled() {
    currentLevel = core::settings().getInt(kLevelNumberKey, 0);
    if (currentLevel < 0) {
        // No win writes a negative number: the store is damaged. Starting over keeps the labels and wins in step.
        core::log::error("LevelManager: stored " + std::string(kLevelNumberKey) + " " + std::to_string(currentLevel) +
                         " is not a level; starting from level 1");
        currentLevel = 0;
        core::settings().setInt(kLevelNumberKey, 0);
    }
    // Every shipped level is played in turn, then random ones.
    if (currentLevel >= static_cast<int>(LevelObjects.size()))
        currentLevel = core::engine().random().range(0, static_cast<int>(LevelObjects.size()));
    CheckLevelToBePlayed(currentLevel);
}

void LevelManager::CheckLevelToBePlayed(int levelIndex) {
    // All are switched off first, so the level chosen before cannot stay active beside the new
    // one.
    for (auto& levelObject : LevelObjects) levelObject->setActive(false);
    core::at(LevelObjects, levelIndex)->setActive(true);
}

int LevelManager::pickPlayable(core::Random& random, const std::vector<bool>& played) {
    const int count = static_cast<int>(played.size());
    // An empty list leaves here, before the modulo below could divide by zero.
    if (count == 0) return -1;
    const int drawn = random.range(0, count);
    for (int step = 0; step < count; ++step) {
        // Wraps past the end: with levels 0 and 2 of three played and 2 drawn, it tries 2, then 0,
        // and returns 1.
        const int level = (drawn + step) % count;
        if (!played[static_cast<std::size_t>(level)]) return level;
    }
    return -1;
}

void LevelManager::describe(core::TypeBuilder<LevelManager>& t) {
    t.field("currentLevel", &LevelManager::currentLevel)
        .field("LevelObjects", &LevelManager::LevelObjects)
        .op("CheckLevelToBePlayed", &LevelManager::CheckLevelToBePlayed);
}

SNACKBOX_REGISTER(LevelManager, "LevelManager");
