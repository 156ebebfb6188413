/*
 * On enabling, the stored number chooses an index, and all level objects are switched off before
 * the chosen one is switched on. A random pick changes only currentLevel and leaves the setting as
 * it was.
 */
#include "sandwich/LevelManager.h"

void LevelManager::onEnabled() {
    // With 10 levels, a stored 9 plays the last one, and 10 or more draws at random.
    currentLevel = core::settings().getInt(kLevelNumberKey, 0);
    // Every shipped level is played in turn, then random ones.
    if (currentLevel >= static_cast<int>(LevelObjects.size()))
        currentLevel = core::engine().random().range(0, static_cast<int>(LevelObjects.size()));
    CheckLevelToBePlayed(currentLevel);
}

void LevelManager::CheckLevelToBePlayed(int levelIndex) {
    for (auto& levelObject : LevelObjects) levelObject->setActive(false);
    core::at(LevelObjects, levelIndex)->setActive(true);
}

void LevelManager::describe(core::TypeBuilder<LevelManager>& t) {
    t.field("currentLevel", &LevelManager::currentLevel)
        .field("LevelObjects", &LevelManager::LevelObjects)
        .op("CheckLevelToBePlayed", &LevelManager::CheckLevelToBePlayed);
}

SNACKBOX_REGISTER(LevelManager, "LevelManager");
