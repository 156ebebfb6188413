// The snackbox executable: the window a person plays in, or a headless run
// that plays a scenario script.
#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/Platform.h"
#include "app/StartOptions.h"
#include "harness/Bootstrap.h"
#include "core/NumberText.h"
#include "harness/ScenarioRunner.h"
#include "harness/ScenarioRecorder.h"
#include "core/SceneLoader.h"

namespace {

// CLI11's own number checks let NaN through and word range errors oddly;
// these say what was expected and what was typed.
CLI::Validator wholeNumber(long long min, long long max) {
    // CLI11 takes an empty string as acceptance and anything else as the error to show. The bounds
    // are captured by value because the validator runs during parsing, long after this function
    // has returned.
    return CLI::Validator(
        [min, max](std::string& text) {
            std::string why;
            return core::parseWholeNumber(text, min, max, why) ? std::string() : why;
        },
        "INT");
}

CLI::Validator realNumber(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            std::string why;
            return core::parseRealNumber(text, min, max, why) ? std::string() : why;
        },
        "NUMBER");
}

// The options the page's URL sets too: their words are shared with it.
CLI::Validator startOption(std::string name, std::string kind) {
    return CLI::Validator(
        [name](std::string& text) {
            // The message arrives with a prefix ending in a colon and a space, which is cut away:
            // "seed: bad" would be left as "bad".
            std::string why = app::startOptionError(name, text);
            // CLI11 puts the option's name in front itself.
            return why.empty() ? why : why.substr(why.find(": ") + 2);
        },
        std::move(kind));
}

// Services for a run without a window. No audio backend or link opener is set, and settings stay
// unset for a scenario without a data folder.
core::BootOptions bootOptions(const app::AppOptions& o) {
    core::BootOptions b;
    b.headless = o.headless;
    // Scenarios keep settings in memory unless a data folder is named.
    if (o.scenario.empty() || !o.dataDir.empty()) b.settings = app::openStoredSettings(o.dataDir);
    b.seed = o.seed;
    b.remoteConfigFile = o.remoteConfig;
    b.adsFailRate = o.adsFailRate;
    // Pacing given on the command line wins, even in a scenario; otherwise adverts are not held
    // back.
    b.adPacing = o.adPacing.value_or(0);
    // A scenario works the adverts and the remote configuration from its script, so both stop
    // acting on their own. These two flags must stay opposite to each other.
    b.adsAutomatic = o.scenario.empty();
    b.remoteConfigManual = !o.scenario.empty();
    b.developerMode = o.dev;
    b.recordFile = o.record;
    return b;
}

// Runs a scenario or a plain number of frames, and returns the process exit code. With a scenario,
// the scene and frame count options are not used.
int runHeadless(const app::AppOptions& o) {
    auto engine = core::makeGameEngine(bootOptions(o));
    // Recording was asked for but the engine has no recorder, so the run ends before any frame is
    // played instead of finishing without its script.
    if (!o.record.empty() && !engine->findService<core::ScenarioRecorder>()) return 2;
    if (!o.scenario.empty()) {
        core::ScenarioRunner runner(*engine);
        return runner.runFile(o.scenario);
    }
    if (!app::loadStartingScene(*engine, o.scene)) return 1;
    // The step is fixed rather than measured, so the result does not depend on the machine's
    // speed: 30 frames are half a second of game time, however long they take to compute.
    for (int i = 0; i < o.frames; ++i) engine->runFrame(1.0f / 60.0f);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The parser holds references to these fields and writes into them while parsing, so an option
    // that is not given keeps the field's default.
    app::AppOptions o;
    CLI::App cli{"Snackbox: short touch-controlled 3D mini-games reached from a launcher."};
    cli.add_flag("--headless", o.headless, "Run without a window, sound or drawing");
    cli.add_option("--scenario", o.scenario,
                   "Play a scenario script headless; exit 0 when every expectation held, "
                   "1 on a failed expectation, 2 on a script error")
        ->check(CLI::ExistingFile);
    cli.add_option("--scene", o.scene, "Starting scene: build index or scene name (default: the launcher, 0)")
        ->check(startOption("scene", "INDEX|NAME"));
    cli.add_option("--data-dir", o.dataDir, "Folder of the stored settings (default: $XDG_DATA_HOME/snackbox)");
    cli.add_option("--seed", o.seed, "Seed the game's random numbers, so a run repeats exactly")
        ->check(startOption("seed", "INT"));
    cli.add_option("--remote-config", o.remoteConfig, "JSON file of booleans served as the remote configuration")
        ->check(CLI::ExistingFile);
    cli.add_option("--ads-fail-rate", o.adsFailRate, "Share of simulated advert loads that fail (0 to 1)")
        ->check(realNumber(0.0, 1.0));
    // The field is optional so that "not given" stays distinct from 0: the window and headless
    // runs each fill in their own default.
    cli.add_option("--ad-pacing", o.adPacing,
                   "Seconds from the start, and after an interstitial closes, before one may show "
                   "(default 60 in a window, 0 headless)")
        ->check(realNumber(0.0, 86400.0));
    cli.add_flag("--dev", o.dev, "Developer shortcuts (testing keys, frame-rate label)");
    cli.add_option("--screenshot", o.screenshot, "Render, write this PNG and exit");
    cli.add_option("--frames", o.frames, "Frames to run before the screenshot or a headless exit (default 30)")
        ->check(wholeNumber(1, INT_MAX));
    cli.add_option("--window-size", o.windowSize,
                   "The window's width and height in pixels (default 720 1280; any portrait shape "
                   "from 9:16 to 9:21 is filled, others show bars)")
        ->check(CLI::Range(1, 16384));
    cli.add_option("--record", o.record,
                   "Write what is played (window or headless) as a scenario script that "
                   "--headless --scenario replays");
    cli.add_flag("--time-start", o.timeStart,
                 "Open the window as a player would, log the time from start to the "
                 "first presented frame and exit");
    // Parsed as a word first so that the list of allowed words can be checked, then turned into
    // the enum after parsing.
    std::string quality = "auto";
    cli.add_option("--quality", quality,
                   "Picture quality: low, medium, high, or auto to follow the frame rate (default auto; "
                   "a screenshot takes high for auto)")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}));
    // The macro returns from main on a parse error and also for --help, so the code below only
    // sees options that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    o.quality = app::parseQuality(quality).value_or(app::Quality::Auto);

    // A scenario counts as headless unless a screenshot is also asked for. That pair, without
    // --headless, falls through to runWindowed, which plays the script and then draws the picture
    // where it ended.
    if (o.headless || !o.scenario.empty()) {
        if (!o.screenshot.empty() && o.headless) {
            std::fprintf(stderr, "--screenshot needs a window; leave out --headless\n");
            return 2;
        }
        // Checked before the dispatch below, since neither a headless run nor a scenario presents
        // a frame to a player whose delay could be timed.
        if (o.timeStart) {
            std::fprintf(stderr, "--time-start needs a player's window; leave out --headless and --scenario\n");
            return 2;
        }
        if (o.screenshot.empty()) return runHeadless(o);
    }
    return app::runWindowed(o);
}
