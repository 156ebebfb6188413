/*
 * Runs one shared round-trip check against a default Settings object and one backed by a SQLite
 * file, then puts the file-backed kind through missing folders, an empty file, garbage bytes, an
 * unusable path and a killed process. The fixture gives each test its own temporary folder and
 * collects Error-level log messages, so a test can assert both what was stored and how many errors
 * were reported. A test must set file_ before it calls open(), and each open() builds a new store
 * on that same path, which is how persistence is observed.
 */
#include "core/LogSinks.h"
#include "core/SettingsSqlite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Log.h"

namespace {

namespace fs = std::filesystem;
using core::Settings;

// Keys a game might use plus ones that would break string-built SQL.
void expectRoundTrip(Settings& settings) {
    // The store must start empty. Reading with a default returns that default without creating the
    // key.
    EXPECT_EQ(settings.getInt("LevelNumber"), 0);
    EXPECT_EQ(settings.getInt("LevelNumber", 7), 7);
    EXPECT_FALSE(settings.hasKey("LevelNumber"));

    // The extremes of int and the empty string as a key must survive unchanged; the quoted key
    // would end a statement early if it were pasted into SQL text.
    const std::pair<std::string, int> values[] = {
        {"LevelNumber", 3}, {"cash", INT_MAX}, {"debt", INT_MIN}, {"it's\"; DROP TABLE settings; --", -1}, {"", 5},
    };
    for (const auto& [key, value] : values) settings.setInt(key, value);
    // Reading starts only after every write, so a write that disturbs another key shows up. The
    // default 99 is none of the stored values, so a lost key cannot pass.
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(settings.hasKey(key)) << key;
        EXPECT_EQ(settings.getInt(key, 99), value) << key;
    }
    settings.setInt("LevelNumber", 4);
    EXPECT_EQ(settings.getInt("LevelNumber"), 4);

    settings.deleteKey("cash");
    // Deleting an absent key does nothing; the file-backed test also expects it to log no error.
    settings.deleteKey("never-set");
    EXPECT_FALSE(settings.hasKey("cash"));
    EXPECT_EQ(settings.getInt("cash", 12), 12);
}

TEST(Settings, InMemoryRoundTrip) {
    Settings settings;
    expectRoundTrip(settings);
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps simultaneous runs apart. Process ids get reused, hence
        // the removal of leftovers before the folder is created.
        dir_ = fs::temp_directory_path() / ("snackbox-settings-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        sink_ = core::log::attachSink([this](const core::LogLine& line) {
            if (line.level == core::LogLevel::Error) errors_.push_back(line.message);
        });
    }
    void TearDown() override {
        // The sink captures this, so it has to be detached before the fixture is destroyed.
        core::log::detachSink(sink_);
        fs::remove_all(dir_);
    }

    Settings open() { return Settings(core::openSqliteSettingsBackend(file_)); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a following open().
    static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

    fs::path dir_;
    fs::path file_;  // set by each test
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(SettingsFileTest, RoundTripAndReopenInNewFolders) {
    file_ = dir_ / "not" / "yet" / "settings.db";
    {
        // The inner scope destroys the first store, so the values checked below come from the
        // file.
        Settings settings = open();
        expectRoundTrip(settings);
    }
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("LevelNumber"), 4);
    EXPECT_EQ(reopened.getInt("debt"), INT_MIN);
    EXPECT_EQ(reopened.getInt("it's\"; DROP TABLE settings; --"), -1);
    EXPECT_EQ(reopened.getInt("", 9), 5);
    EXPECT_FALSE(reopened.hasKey("cash"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SettingsFileTest, EmptyFileIsAFreshDatabase) {
    // What a crash during the very first open leaves behind.
    file_ = dir_ / "settings.db";
    write(file_, "");
    Settings settings = open();
    settings.setInt("coins", 2);
    // The first store is still alive here, so the write must already be visible to a second one.
    EXPECT_EQ(open().getInt("coins"), 2);
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(fs::exists(dir_ / "settings.db.corrupt-1"));
}

TEST_F(SettingsFileTest, GarbageFileIsMovedAsideWithOneErrorAndReplaced) {
    file_ = dir_ / "settings.db";
    const std::string garbage = "these bytes are not a database\n" + std::string(600, '\x07');
    write(file_, garbage);
    // With the first suffix taken, the garbage has to go to corrupt-2 and leave this file
    // untouched.
    write(dir_ / "settings.db.corrupt-1", "an earlier casualty");

    Settings settings = open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
    EXPECT_EQ(read(dir_ / "settings.db.corrupt-2"), garbage);
    EXPECT_EQ(read(dir_ / "settings.db.corrupt-1"), "an earlier casualty");
    EXPECT_FALSE(settings.hasKey("coins"));

    settings.setInt("coins", 8);
    EXPECT_EQ(open().getInt("coins"), 8);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SettingsFileTest, UnusablePlaceFallsBackToMemory) {
    // A regular file stands where a folder is needed, so no database can be created below it.
    write(dir_ / "a-file", "x");
    file_ = dir_ / "a-file" / "settings.db";
    Settings settings = open();
    ASSERT_FALSE(errors_.empty());
    EXPECT_LE(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
    settings.setInt("coins", 3);
    EXPECT_EQ(settings.getInt("coins"), 3);
}

TEST_F(SettingsFileTest, WriteSurvivesKillRightAfterSetInt) {
    file_ = dir_ / "settings.db";
    // This store is gone before the fork, since an open SQLite connection must not be carried into
    // a child process.
    open().setInt("coins", 1);

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Settings settings = open();
        settings.setInt("coins", 4321);
        settings.setInt("LevelNumber", 12);
        // SIGKILL cannot be caught, so no destructor gets a chance to write: both values must have
        // reached the file when setInt returned.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("coins"), 4321);
    EXPECT_EQ(reopened.getInt("LevelNumber"), 12);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
