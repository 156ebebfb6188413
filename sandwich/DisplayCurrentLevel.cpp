/*
 * Writes the stored level number, passed through core::plusOne, into the label once at start; a
 * later change of the setting does not show until the component starts again.
 */
#include "sandwich/DisplayCurrentLevel.h"

#include <string>

#include "core/Registration.h"
#include "sandwich/LevelManager.h"

namespace Sandwich {

void DisplayCurrentLevel::onStarted() {
    levelDisplayText->setText("Level " +
                              std::to_string(core::plusOne(core::settings().getInt(LevelManager::kLevelNumberKey))));
}

void DisplayCurrentLevel::describe(core::TypeBuilder<DisplayCurrentLevel>& t) {
    t.field("levelDisplayText", &DisplayCurrentLevel::levelDisplayText);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::DisplayCurrentLevel, "Sandwich.DisplayCurrentLevel");
