/*
 * Runs short scenario scripts through a ScenarioRunner and checks what they leave behind: log
 * lines, stored settings, a recording and error messages. Each runner works on an engine declared
 * just before it, either a plain EngineHost or one that makeGameEngine builds from BootOptions.
 * runText takes the script and a label that its error messages begin with; in these tests 0 means
 * the script passed and 2 that it had a script error. Fixture paths are relative, so the tests
 * have to start in the folder that holds tests/.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Bootstrap.h"
#include "core/EngineHost.h"
#include "core/SettingsSqlite.h"
#include "harness/ScenarioRunner.h"
#include "support/LogCapture.h"

namespace {

using test_support::LogCapture;

TEST(ScenarioTest, SeededRunRepeatsLineForLine) {
    const std::string script =
        "seed 7\n"
        "scene-file tests/fixtures/engine_basic.json\n"
        "frames 3\n";
    // Engine, log and runner are new in each call, so the second run can match the first only
    // through the seed in the script.
    auto run = [&] {
        core::EngineHost engine;
        LogCapture log;
        core::ScenarioRunner runner(engine);
        EXPECT_EQ(runner.runText(script, "seeded"), 0);
        std::vector<std::string> rolls;
        // These draws show where the generator stands after the script: two runs that log the same
        // lines but used up a different amount of randomness would differ here.
        for (int i = 0; i < 20; ++i) rolls.push_back(std::to_string(engine.random().range(0, 1000)));
        log.lines.insert(log.lines.end(), rolls.begin(), rolls.end());
        return log.lines;
    };
    EXPECT_EQ(run(), run());
}

TEST(ScenarioTest, SettingWrittenWithADataDirIsReadByTheNextRun) {
    // The process id keeps test processes that run side by side apart, and the removal below
    // clears what an earlier process with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("snackbox-scn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Each engine needs its own options with a newly opened backend. The first engine is gone
    // before the second one opens the file, so the 4 can reach the second run only through the
    // disk.
    auto opts = [&] {
        core::BootOptions o;
        o.settings = core::openSqliteSettingsBackend(dir / "settings.sqlite");
        o.buildList = "tests/fixtures/no_build_list.json";
        return o;
    };
    {
        auto engine = core::makeGameEngine(opts());
        core::ScenarioRunner runner(*engine);
        EXPECT_EQ(runner.runText("setting LevelNumber 4\n", "first"), 0);
    }
    {
        auto engine = core::makeGameEngine(opts());
        core::ScenarioRunner runner(*engine);
        EXPECT_EQ(runner.runText("expect setting LevelNumber 4\n", "second"), 0);
    }
    std::filesystem::remove_all(dir);
}

// A recording of a scenario keeps, in order and once each, the commands that
// change the game other than through input: what they cause is not written
// again, or the replay would do it twice.
TEST(ScenarioTest, ARecordingKeepsEachCommandThatChangesTheGameOnce) {
    auto file = std::filesystem::temp_directory_path() / ("snackbox-record-" + std::to_string(::getpid()) + ".scn");
    {
        core::BootOptions options;
        options.buildList = "tests/fixtures/no_build_list.json";
        options.recordFile = file.string();
        // The engine lives in this inner block so that it is destroyed, and its recording
        // finished, before the file is read below.
        auto engine = core::makeGameEngine(std::move(options));
        LogCapture log;
        core::ScenarioRunner runner(*engine);
        ASSERT_EQ(runner.runText("scene-file tests/fixtures/engine_basic.json\nframes 2\nsetting Stored 3\n"
                                 "timescale 0.5\ncall Root test.Probe Say \"two words\"\nframes 1\n",
                                 "recorded"),
                  0);
    }
    std::ifstream in(file);
    std::vector<std::string> played;
    // Drops what the recording holds besides the played commands. rfind with position 0 matches
    // only at the start of a line, so a command that merely contains one of these words stays.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.rfind("expect ", 0) != 0 && line.rfind("ads ", 0) != 0 &&
            line.rfind("seed ", 0) != 0 && line.rfind("dt ", 0) != 0)
            played.push_back(line);
    std::filesystem::remove(file);
    EXPECT_EQ(played,
              (std::vector<std::string>{"scene-file tests/fixtures/engine_basic.json", "frames 2", "setting Stored 3",
                                        "timescale 0.5", "call Root test.Probe Say \"two words\"", "frames 1"}));
}

// Every number a script gives is bounded, so no line runs for ever or hands the
// game a value it cannot hold; each refusal is a script error that says what
// was expected.
TEST(ScenarioTest, NumbersBeyondTheirBoundsAreScriptErrors) {
    // `said` is matched as a part of the output, so a row may stop before the "got" part of the
    // message.
    struct Case {
        const char* line;
        const char* said;
    } cases[] = {
        {"wait 1e39", "wait: expected a number from 0 to 3600, got \"1e39\""},
        {"wait 2147483648", "wait: expected a number from 0 to 3600"},
        {"wait 1e20", "wait: expected a number from 0 to 3600"},
        {"wait -1", "wait: expected a number from 0 to 3600"},
        {"frames -1", "frames: expected a whole number from 0 to 1000000, got \"-1\""},
        {"frames 2147483648", "frames: expected a whole number from 0 to 1000000"},
        {"timescale -1", "timescale: expected a number from 0 to 100"},
        {"timescale 1e39", "timescale: expected a number from 0 to 100"},
        {"press 1e39 1e39", "press X: expected a number from -100000 to 100000"},
        {"move 0 -1e6", "move Y: expected a number from -100000 to 100000"},
        {"swipe Root 0 1e39", "swipe DY: expected a number from -100000 to 100000"},
        {"swipe Root 0 10 0", "swipe frames: expected a whole number from 1 to 1000000"},
        {"ads pacing -5", "ads pacing: expected a number from 0 to 86400"},
        {"expect position Root 0 0 0 -1", "tolerance: expected a number from 0"},
        {"call Root test.Probe WaitOne 3", "test.Probe.WaitOne takes no argument"},
        {"call Root test.Probe DestroyLater 1e39", "\"1e39\" does not fit test.Probe.DestroyLater"},
        // Small steps make a short wait long: what counts is the frames it runs.
        {"dt 0.0001\nwait 3600", "wait: 3600 s at dt 0.0001 is more than 1000000 frames"},
    };
    // The last row shows why frames are counted: 3600 s at 0.0001 s a step is 36000000 frames,
    // over the 1000000 allowed, though 3600 alone is a valid wait.
    for (const auto& c : cases) {
        core::EngineHost engine;
        LogCapture log;
        core::ScenarioRunner runner(engine);
        // Loads the objects that some rows name, so that those lines fail on their number and not
        // on a missing object. The capture starts after it and holds only the output of the line
        // under test.
        ASSERT_EQ(runner.runText("scene-file tests/fixtures/engine_basic.json\n", "setup"), 0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(runner.runText(c.line, "bounds"), 2) << c.line;
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("script error: ") + c.said), std::string::npos) << c.line << "\n" << out;
    }
}

// /dev/zero never ends and has no line breaks, so only a limit on the bytes read can stop runFile.
// The limit in the message is 16 * 1024 * 1024.
TEST(ScenarioTest, AnEndlessFileAndAHugeLineEndInAShortMessage) {
    core::EngineHost engine;
    core::ScenarioRunner runner(engine);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.runFile("/dev/zero"), 2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("/dev/zero: more than the 16777216 bytes a scenario may hold"), std::string::npos) << out;

    // "frames " is 7 characters and the digits are 10000000, which gives the 10000007 characters
    // the message has to report in place of the whole line.
    const std::string huge = "frames " + std::string(10'000'000, '7');
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.runText(huge, "huge"), 2);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("huge:1: script error: frames: expected a whole number"), std::string::npos)
        << out.substr(0, 500);
    EXPECT_NE(out.find("(10000007 characters)"), std::string::npos) << out.substr(0, 500);
    EXPECT_LT(out.size(), 1000u);
}

}  // namespace
