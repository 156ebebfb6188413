#pragma once
// Builds an engine with every service the game needs, for the window, the
// headless scenario runner and tests alike.
#include <memory>
#include <optional>
#include <string>

#include "core/Engine.h"

namespace core {

struct BootOptions {
    bool headless = true;
    bool persistentSettings = false;  // SQLite in dataDir (or the default folder)
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string remoteConfigFile;     // empty: the bundled default
    double adsFailRate = 0;
    bool adsAutomatic = true;         // scenarios drive the ad SDK by hand
    bool developerMode = false;
    std::string buildList = "scenes/build.json";
};

std::unique_ptr<Engine> makeGameEngine(const BootOptions& options);

}  // namespace core
