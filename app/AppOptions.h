#pragma once
// What the command line asks of a run.
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/RenderQuality.h"

namespace app {

struct AppOptions {
    bool headless = false;
    std::string scenario;  // playtest script to run
    std::string scene;     // starting scene: build index or name; empty = 0
    std::string dataDir;   // settings folder; empty = the default one
    std::optional<unsigned long long> seed;
    std::string remoteConfig;                   // JSON file of booleans; empty = bundled default
    double adsFailRate = 0;                     // automatic ad SDK: share of loads that fail
    std::optional<double> adPacing;             // interstitial pacing; unset: 60 s for a player, 0 for scripts
    bool dev = false;                           // developer shortcuts
    std::string screenshot;                     // PNG to write, then exit
    int frames = 30;                            // frames to render before the screenshot
    std::pair<int, int> windowSize{720, 1280};  // pixels: a phone's shape can be tried on the desktop
    std::string record;                         // scenario script to write of what is played
    bool timeStart = false;                     // log the time to the first presented frame, then exit
    Quality quality = Quality::Auto;            // of the picture; a screenshot takes high for auto
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();  // main's entry
};

// Opens the window and plays until closed (or until the screenshot is written).
// Returns the process exit code.
int runWindowed(const AppOptions& options);

}  // namespace app
