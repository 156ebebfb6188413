/*
 * Fills a label with the coming level's number, both at start and on each enabling. The level
 * played comes from the UIManager instance if there is one, otherwise from the settings.
 */
#include "sandwich/DisplayNextLevelUI.h"

#include <string>

#include "core/Registration.h"
#include "sandwich/LevelManager.h"
#include "sandwich/UIManager.h"

void DisplayNextLevelUI::onStarted() { show(); }

// Shown again whenever its panel opens, for the level just played.
void DisplayNextLevelUI::onEnabled() {
    // show() uses the label unchecked, so enabling without one is skipped here.
    if (levelDisplayText) show();
}

void DisplayNextLevelUI::show() {
    const int played = Sandwich::UIManager::instance ? Sandwich::UIManager::instance->playedLevelNumber()
                                                     : core::settings().getInt(LevelManager::kLevelNumberKey);
    levelDisplayText->setText(std::to_string(core::plusOne(core::plusOne(played))));
}

void DisplayNextLevelUI::describe(core::TypeBuilder<DisplayNextLevelUI>& t) {
    t.field("levelDisplayText", &DisplayNextLevelUI::levelDisplayText);
}

SNACKBOX_REGISTER(DisplayNextLevelUI, "DisplayNextLevelUI");
