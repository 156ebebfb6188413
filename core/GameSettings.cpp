/*
 * Forwards each call to the settings of the engine it looks up at that moment, so a GameSettings
 * value holds no state and can be kept or copied freely.
 */
#include "core/GameSettings.h"

#include "core/Engine.h"
#include "core/Settings.h"

namespace core {

int GameSettings::getInt(const std::string& key, int defaultValue) const {
    return engine().settings().getInt(key, defaultValue);
}
void GameSettings::setInt(const std::string& key, int value) { engine().settings().setInt(key, value); }
bool GameSettings::hasKey(const std::string& key) const { return engine().settings().hasKey(key); }
void GameSettings::deleteKey(const std::string& key) { engine().settings().deleteKey(key); }

GameSettings settings() { return {}; }

}  // namespace core
