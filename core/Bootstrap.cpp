/*
 * Builds an engine from the boot options: mode flags and seed first, then the settings store, then
 * the scene list.
 */
#include "core/Bootstrap.h"

#include "core/Log.h"
#include "core/SceneLoader.h"

namespace core {

std::unique_ptr<Engine> makeGameEngine(const BootOptions& options) {
    auto engine = std::make_unique<Engine>();
    engine->setHeadless(options.headless);
    engine->setDeveloperMode(options.developerMode);
    if (options.seed) engine->random().setSeed(*options.seed);
    // Naming a data folder is enough to get stored settings; without either option the engine
    // keeps those it was built with.
    if (options.persistentSettings || !options.dataDir.empty()) {
        std::filesystem::path dir = options.dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(options.dataDir);
        engine->setSettings(std::make_unique<Settings>(openSqliteSettingsBackend(dir / "settings.sqlite")));
    }
    engine->scenes().readBuildList(options.buildList);
    return engine;
}

}  // namespace core
