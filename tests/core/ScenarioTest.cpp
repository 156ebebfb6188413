#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
    auto run = [&] {
        core::EngineHost engine;
        LogCapture log;
        core::ScenarioRunner runner(engine);
        EXPECT_EQ(runner.runText(script, "seeded"), 0);
        std::vector<std::string> rolls;
        for (int i = 0; i < 20; ++i) rolls.push_back(std::to_string(engine.random().range(0, 1000)));
        log.lines.insert(log.lines.end(), rolls.begin(), rolls.end());
        return log.lines;
    };
    EXPECT_EQ(run(), run());
}

TEST(ScenarioTest, SettingWrittenWithADataDirIsReadByTheNextRun) {
    auto dir = std::filesystem::temp_directory_path() / ("snackbox-scn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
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

}  // namespace
