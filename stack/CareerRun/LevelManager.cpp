/*
 * Switches every layout off, then one on, so a repeated LoadLevel never leaves two active.
 */
#include "stack/CareerRun/LevelManager.h"

#include "core/Registration.h"

namespace CareerRun {

void LevelManager::onStarted() { LoadLevel(); }

void LevelManager::LoadLevel() {
    auto& engine = core::engine();
    int n = core::settings().getInt("SandwichLevelNumber");
    for (auto& level : levels) level->setActive(false);
    int count = static_cast<int>(levels.size());
    // The stored number is an index from 0: with five layouts, 4 names the last and 5 draws any.
    // The draw is not stored.
    if (n >= count) n = engine.random().range(0, count);
    core::at(levels, n)->setActive(true);
}

void LevelManager::describe(core::TypeBuilder<LevelManager>& t) {
    t.field("levels", &LevelManager::levels).op("LoadLevel", &LevelManager::LoadLevel);
}

}  // namespace CareerRun

SNACKBOX_REGISTER(CareerRun::LevelManager, "CareerRun.LevelManager");
