#include "sandwich/DisplayNextLevelUI.h"

#include <string>

#include "core/Engine.h"
#include "sandwich/LevelManager.h"

void DisplayNextLevelUI::onStarted() {
    levelDisplayText->setText(std::to_string(core::settings().getInt(LevelManager::kLevelNumberKey) + 2));
}

void DisplayNextLevelUI::describe(core::TypeBuilder<DisplayNextLevelUI>& t) {
    t.field("levelDisplayText", &DisplayNextLevelUI::levelDisplayText);
}

SNACKBOX_REGISTER(DisplayNextLevelUI, "DisplayNextLevelUI");
