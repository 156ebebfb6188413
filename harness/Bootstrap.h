#pragma once
// Builds an engine with every service the game needs, for the window, the
// headless scenario runner and tests alike.
#include <memory>
#include <optional>
#include <string>

#include "core/AudioBackend.h"
#include "core/EngineHost.h"
#include "core/SettingsBackend.h"
#include "core/UrlOpener.h"

namespace core {

struct BootOptions {
    bool headless = true;
    std::unique_ptr<SettingsBackend> settings;  // null: kept in memory
    std::optional<unsigned long long> seed;
    std::string remoteConfigFile;  // empty: the bundled default
    double adsFailRate = 0;
    double adPacing = 0;                         // interstitial pacing, seconds
    bool adsAutomatic = true;                    // scenarios drive the ad SDK by hand
    bool remoteConfigManual = false;             // scenarios report fetches by hand
    std::unique_ptr<AudioBackend> audioBackend;  // null: silent
    std::unique_ptr<UrlOpener> urlOpener;        // null: recording
    bool developerMode = false;
    std::string buildList = "scenes/build.json";
    std::string recordFile;  // write what is played here as a scenario script
};

std::unique_ptr<EngineHost> makeGameEngine(BootOptions options);

}  // namespace core
