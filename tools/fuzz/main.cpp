// snackbox_fuzz: plays every shipped scene with random input for a number of
// frames, writes the commands it played as a scenario (replayable with
// `snackbox --headless --scenario FILE`) and prints what the run saw.
#include <climits>
#include <cstdio>
#include <string>

#include "harness/Bootstrap.h"
#include "core/NumberText.h"
#include "ScenarioFuzzer.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr, "%s\nusage: snackbox_fuzz [--seed N] [--frames N] [--frames-per-scene N] --out FILE.scn\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fuzz::FuzzOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Options come in pairs, so each pass takes two arguments; a last word with no partner is
        // rejected before its name is looked at.
        if (i + 1 >= argc) return usage(arg + ": needs a value");
        std::string value = argv[++i];
        std::string why;
        if (arg == "--out") {
            out = value;
        } else if (arg == "--seed") {
            auto v = core::parseWholeNumber(value, 0, LLONG_MAX, why);
            if (!v) return usage("--seed: " + why);
            // Parsed as signed, so seeds run from 0 to LLONG_MAX and the cast cannot change the
            // value.
            options.seed = static_cast<unsigned long long>(*v);
        } else if (arg == "--frames") {
            auto v = core::parseWholeNumber(value, 1, LLONG_MAX, why);
            if (!v) return usage("--frames: " + why);
            options.frames = *v;
        } else if (arg == "--frames-per-scene") {
            auto v = core::parseWholeNumber(value, 1, INT_MAX, why);
            if (!v) return usage("--frames-per-scene: " + why);
            // The INT_MAX limit above makes this narrowing exact.
            options.framesPerScene = static_cast<int>(*v);
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (out.empty()) return usage("--out is required");
    // Opening with w empties an existing file, so it waits until every option has parsed.
    std::FILE* script = std::fopen(out.c_str(), "w");
    if (!script) return usage("cannot write " + out);
    std::fprintf(script, "# random play, seed %llu; replay with: snackbox --headless --scenario %s\n", options.seed,
                 out.c_str());

    // As `snackbox --headless --scenario` boots, so the script replays exactly.
    core::BootOptions boot;
    boot.adsAutomatic = false;
    boot.remoteConfigManual = true;
    auto engine = core::makeGameEngine(std::move(boot));
    fuzz::FuzzReport report;
    {
        // The inner block ends the fuzzer before fclose and before the engine goes: it holds a
        // reference to the engine and the script pointer, and its destructor detaches the log
        // sink. The report is copied out first.
        fuzz::ScenarioFuzzer fuzzer(*engine, options, script);
        report = fuzzer.run();
    }
    std::fclose(script);

    std::printf("fuzz seed %llu: %lld frames, %lld commands, %lld engine error lines (%zu kinds)\n", options.seed,
                report.frames, report.commands, report.errorLines, report.errorsByText.size());
    for (auto& [text, count] : report.errorsByText) std::printf("  %lldx %s\n", count, text.c_str());
    // Engine error lines are printed but leave the exit status at 0; a refused command gives 3,
    // and bad arguments or a script that cannot be opened give 2.
    if (!report.scriptFailure.empty()) {
        std::printf("the runner refused a generated command: %s\n", report.scriptFailure.c_str());
        return 3;
    }
    return 0;
}
