/*
 * Makes random scenario commands, writes each to the script and runs it at once on the live
 * engine. A run starts with a seed command, then mixes a fixed rotation of scene loads with
 * commands drawn by weight, some aimed at objects found in the scene at that moment. All draws
 * come from one generator. Commands pass through a single play step that keeps the frame count and
 * any refusal, either of which ends the loop, while a log sink gathers errors for the report.
 */
#include "ScenarioFuzzer.h"

#include <algorithm>
#include <limits>

#include "core/LogSinks.h"
#include "core/Collider.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "core/UIButton.h"
#include "core/UISlider.h"

namespace fuzz {

namespace {

const std::vector<std::string> kKeys = {"a",      "d",     "w",      "s",    "n",     "A",  "N",   "q",
                                        "escape", "space", "return", "left", "right", "up", "down"};
const std::vector<std::string> kAdFormats = {"interstitial", "rewarded", "rewarded-interstitial", "banner", "mrec"};
const std::vector<std::string> kAdEvents = {"loaded",  "load-failed", "display-failed", "displayed",
                                            "clicked", "hidden",      "reward",         "revenue"};
const std::vector<std::string> kFrameTimes = {"0.016666668", "0.033333335", "0.008333334", "0.05", "0.1"};
// Listing 1 twice gives it two picks in five.
const std::vector<std::string> kTimeScales = {"1", "1", "0.5", "2", "0"};
const std::vector<std::string> kSettingKeys = {"LevelNumber", "currentLvl", "currentLvlNo", "SandwichLevelNumber",
                                               "TotalCash",   "level",      "Level",        "firsttime"};

}  // namespace

ScenarioFuzzer::ScenarioFuzzer(core::EngineHost& engine, FuzzOptions options, std::FILE* script)
    : engine_(engine), runner_(engine), options_(options), script_(script), random_(options.seed) {
    // Each error line is counted, but new texts stop being added at 200, so the counts by text can
    // add up to less than errorLines. The sink captures this, hence the detach in the destructor.
    sink_ = core::log::attachSink([this](const core::LogLine& line) {
        if (line.level != core::LogLevel::Error) return;
        ++report_.errorLines;
        // A few kinds are enough to read; the count says the rest.
        if (report_.errorsByText.size() < 200 || report_.errorsByText.count(line.message))
            ++report_.errorsByText[line.message];
    });
}

ScenarioFuzzer::~ScenarioFuzzer() { core::log::detachSink(sink_); }

int ScenarioFuzzer::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
double ScenarioFuzzer::real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

template <class T>
const T& ScenarioFuzzer::pick(const std::vector<T>& from) {
    // The list must not be empty: the upper bound would be -1, below the lower one. Callers check
    // lists built from the scene first.
    return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
}

// Only objects that exist now and can be reached by their path: a click on
// an object gone with the last scene would only test the script runner.
template <class T>
std::vector<core::GameObject*> ScenarioFuzzer::activeWith() {
    std::vector<core::GameObject*> found;
    engine_.visitActive([&](core::GameObject& o) {
        // Where several objects share a path, findPath returns a single object, so at most one of
        // them is kept.
        if (o.getComponent<T>() && engine_.findPath(o.path()) == &o) found.push_back(&o);
        return true;
    });
    return found;
}

FuzzReport ScenarioFuzzer::run() {
    int scenes = static_cast<int>(engine_.scenes().buildList().size());
    play("seed " + std::to_string(options_.seed));
    while (report_.frames < options_.frames && report_.scriptFailure.empty()) {
        std::string line;
        // Only the seed command has run when commands is 1, so the first pass loads scene 0. Turns
        // are checked between commands: with 1500 frames per scene, a turn begun at frame 0 may
        // end at 1507 if a command ran across the limit.
        if (scenes > 0 && (report_.commands == 1 || report_.frames - sceneStartedAt_ >= options_.framesPerScene)) {
            line = "scene " + std::to_string(nextScene_);
            nextScene_ = (nextScene_ + 1) % scenes;
            sceneStartedAt_ = report_.frames;
            pointerHeld_ = false;
            // Asks the engine rather than the flag just cleared, and goes into the script ahead of
            // the scene line, so a held press is let go before the next scene loads.
            if (engine_.input().pointerHeld()) play("release");
        } else {
            line = nextCommand();
        }
        play(line);
    }
    return report_;
}

bool ScenarioFuzzer::play(const std::string& line) {
    std::fprintf(script_, "%s\n", line.c_str());
    std::fflush(script_);
    ++report_.commands;
    if (auto failure = runner_.runLine(line)) {
        report_.scriptFailure = line + ": " + failure->reason;
        return false;
    }
    report_.frames = engine_.time().frameCount;
    return true;
}

std::string ScenarioFuzzer::nextCommand() {
    // The thresholds are cumulative percentages: rolls 25 to 29 give wait, 5 in 100, and 30 to 49
    // a pointer command, 20 in 100. Rolls 98 and 99, and 97 when there are no scenes, end at the
    // single frame below.
    int roll = uniform(0, 99);
    if (roll < 25) return "frames " + std::to_string(uniform(1, 20));
    if (roll < 30) return "wait " + core::formatDouble(std::round(real(0.05, 2.5) * 100) / 100);
    if (roll < 50) return pointerCommand();
    if (roll < 75) return objectCommand();
    if (roll < 81) return "key " + pick(kKeys);
    if (roll < 88) return adCommand();
    if (roll < 91) return "timescale " + pick(kTimeScales);
    if (roll < 93) return "dt " + pick(kFrameTimes);
    if (roll < 95) return settingCommand();
    if (roll < 97)
        return uniform(0, 1) ? "remote RemoveAds " + std::string(uniform(0, 1) ? "true" : "false")
                             : std::string("remote-complete");
    int scenes = static_cast<int>(engine_.scenes().buildList().size());
    if (roll < 98 && scenes > 0) {
        // A jump outside the rotation: nextScene_ and sceneStartedAt_ stay as they are, so the
        // current turn keeps its length.
        pointerHeld_ = false;
        return "scene " + std::to_string(uniform(0, scenes - 1));
    }
    return "frames 1";
}

std::string ScenarioFuzzer::pointerCommand() {
    auto x = [&] { return std::to_string(uniform(-20, 740)); };
    auto y = [&] { return std::to_string(uniform(-20, 1300)); };
    // pointerHeld_ carries the press from one command to the next. Once it is set, one pointer
    // command in four releases and the rest move.
    if (!pointerHeld_) {
        pointerHeld_ = true;
        return "press " + x() + " " + y();
    }
    if (uniform(0, 3) == 0) {
        pointerHeld_ = false;
        return "release";
    }
    return "move " + x() + " " + y();
}

// Of ten rolls, five try a click, one a slider, two a swipe and two a press that stays down.
// Swipes and presses need a free pointer; clicks and sliders do not check. With no candidate, or
// the pointer held, a few frames run instead.
std::string ScenarioFuzzer::objectCommand() {
    int roll = uniform(0, 9);
    if (roll < 5) {
        auto buttons = activeWith<core::UIButton>();
        if (!buttons.empty()) return "click " + core::ScenarioRunner::quote(pick(buttons)->path());
    } else if (roll < 6) {
        auto sliders = activeWith<core::UISlider>();
        if (!sliders.empty()) {
            core::GameObject* o = pick(sliders);
            auto* s = o->getComponent<core::UISlider>();
            // With min 2, max 10 and a draw of 0.3337, v is 4.6696 and is rounded to 4.67.
            double v = s->min + (s->max - s->min) * real(0, 1);
            return "slider " + core::ScenarioRunner::quote(o->path()) + " " +
                   core::formatDouble(std::round(v * 1000) / 1000);
        }
    } else if (!pointerHeld_) {
        auto pressable = activeWith<core::Collider>();
        if (!pressable.empty()) {
            std::string path = core::ScenarioRunner::quote(pick(pressable)->path());
            if (roll < 8)
                return "swipe " + path + " " + std::to_string(uniform(-500, 500)) + " " +
                       std::to_string(uniform(-500, 500)) + " " + std::to_string(uniform(1, 15));
            pointerHeld_ = true;
            return "press-on " + path;
        }
    }
    return "frames " + std::to_string(uniform(1, 5));
}

std::string ScenarioFuzzer::adCommand() {
    if (uniform(0, 9) == 0) return "ads initialised";
    std::string event = pick(kAdEvents);
    // Format and event are drawn independently, so a reward may come with no displayed before it.
    std::string line = "ads " + pick(kAdFormats) + " " + event;
    if (event == "load-failed" || event == "display-failed") line += uniform(0, 1) ? " NoFill" : " NetworkError";
    return line;
}

std::string ScenarioFuzzer::settingCommand() {
    const std::string& key = pick(kSettingKeys);
    if (uniform(0, 4) == 0) return "delete-setting " + key;
    // Values a stored setting may hold, odd ones and the ends of the int range included.
    static const int values[] = {0,
                                 1,
                                 2,
                                 3,
                                 5,
                                 9,
                                 21,
                                 22,
                                 100,
                                 -1,
                                 -100,
                                 1000000,
                                 std::numeric_limits<int>::max(),
                                 std::numeric_limits<int>::min()};
    return "setting " + key + " " + std::to_string(values[uniform(0, static_cast<int>(std::size(values)) - 1)]);
}

}  // namespace fuzz
