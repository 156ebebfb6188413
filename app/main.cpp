// The snackbox executable: the window a person plays in, or a headless run
// that plays a scenario script.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/AppOptions.h"
#include "core/Bootstrap.h"
#include "core/Scenario.h"
#include "core/SceneLoader.h"

namespace {

core::BootOptions bootOptions(const app::AppOptions& o) {
    core::BootOptions b;
    b.headless = o.headless;
    // Scenarios keep settings in memory unless a data folder is named.
    b.persistentSettings = o.scenario.empty() || !o.dataDir.empty();
    b.dataDir = o.dataDir;
    b.seed = o.seed;
    b.remoteConfigFile = o.remoteConfig;
    b.adsFailRate = o.adsFailRate;
    b.adPacing = o.adPacing.value_or(0);
    b.adsAutomatic = o.scenario.empty();
    b.remoteConfigManual = !o.scenario.empty();
    b.developerMode = o.dev;
    return b;
}

int runHeadless(const app::AppOptions& o) {
    auto engine = core::makeGameEngine(bootOptions(o));
    if (!o.scenario.empty()) {
        core::ScenarioRunner runner(*engine);
        return runner.runFile(o.scenario);
    }
    bool isIndex = !o.scene.empty() && o.scene.find_first_not_of("0123456789") == std::string::npos;
    bool loaded = o.scene.empty()  ? engine->scenes().loadBuildIndex(0)
                  : isIndex        ? engine->scenes().loadBuildIndex(std::stoi(o.scene))
                                   : engine->scenes().loadByName(o.scene);
    if (!loaded) return 1;
    for (int i = 0; i < o.frames; ++i) engine->runFrame(1.0f / 60.0f);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions o;
    CLI::App cli{"Snackbox: short touch-controlled 3D mini-games reached from a launcher."};
    cli.add_flag("--headless", o.headless, "Run without a window, sound or drawing");
    cli.add_option("--scenario", o.scenario, "Play a scenario script headless; exit 0 when every expectation held, "
                                              "1 on a failed expectation, 2 on a script error")
        ->check(CLI::ExistingFile);
    cli.add_option("--scene", o.scene, "Starting scene: build index or scene name (default: the launcher, 0)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the stored settings (default: $XDG_DATA_HOME/snackbox)");
    cli.add_option("--seed", o.seed, "Seed the game's random numbers, so a run repeats exactly");
    cli.add_option("--remote-config", o.remoteConfig, "JSON file of booleans served as the remote configuration")
        ->check(CLI::ExistingFile);
    cli.add_option("--ads-fail-rate", o.adsFailRate, "Share of simulated advert loads that fail (0 to 1)")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--ad-pacing", o.adPacing, "Seconds after an interstitial closes before another may show "
                                              "(default 60 in a window, 0 headless)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--dev", o.dev, "Developer shortcuts (testing keys, frame-rate label)");
    cli.add_option("--screenshot", o.screenshot, "Render, write this PNG and exit");
    cli.add_option("--frames", o.frames, "Frames to run before the screenshot or a headless exit (default 30)")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    if (o.headless || !o.scenario.empty()) {
        if (!o.screenshot.empty() && o.headless) {
            std::fprintf(stderr, "--screenshot needs a window; leave out --headless\n");
            return 2;
        }
        if (o.screenshot.empty()) return runHeadless(o);
    }
    return app::runWindowed(o);
}

