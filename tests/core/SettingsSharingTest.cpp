// Stored settings under a second running copy of the game, other processes'
// locks and SIGKILL in the middle of saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/Log.h"
#include "core/SettingsSqlite.h"

namespace {

namespace fs = std::filesystem;
using core::Settings;

class SettingsSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("snackbox-sharing-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "settings.sqlite";
        sink_ = core::log::attachSink([this](const core::LogLine& line) {
            if (line.level == core::LogLevel::Error) errors_.push_back(line.message);
        });
    }
    void TearDown() override {
        core::log::detachSink(sink_);
        fs::remove_all(dir_);
    }

    Settings open(int busyTimeoutMs = core::kSettingsBusyTimeoutMs) {
        return Settings(core::openSqliteSettingsBackend(file_, busyTimeoutMs));
    }

    // Another program's connection to the same file.
    sqlite3* rawConnection() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        return db;
    }
    static void exec(sqlite3* db, const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        return found;
    }

    // A copy of the game saving `keys` in turn, values counting up from
    // `first`; after each save of the last key it reports the value on `out`.
    // Reports -1 and stops if its log shows an error. It pauses between
    // rounds as a game does between frames: back-to-back commits with no gap
    // would starve the other copy's busy wait (the retry covers that, but it
    // is not what these tests are about). Its busy wait is long, so that a
    // loaded machine slows the savers down rather than failing them.
    [[noreturn]] void saveForever(int out, const std::vector<std::string>& keys, int first, int count) {
        Settings settings = open(kPatientMs);
        for (int i = first; i < first + count; ++i) {
            if (i > first) usleep(300);
            for (auto& key : keys) settings.setInt(key, i);
            int report = errors_.empty() ? i : -1;
            if (write(out, &report, sizeof report) != sizeof report || report < 0) _exit(3);
        }
        _exit(0);
    }

    struct Saver {
        pid_t pid = -1;
        int in = -1;
    };
    Saver startSaver(const std::vector<std::string>& keys, int first, int count = 1000000) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            saveForever(fds[1], keys, first, count);
        }
        close(fds[1]);
        return {pid, fds[0]};
    }
    // Blocks until the saver has saved at least once; returns that value.
    static int firstReport(const Saver& s) {
        int v = -1;
        EXPECT_EQ(read(s.in, &v, sizeof v), static_cast<ssize_t>(sizeof v));
        return v;
    }
    // Kills (or waits for) the saver; the last value it reported saved.
    static int finish(Saver& s, bool killIt, int lastSeen) {
        if (killIt) kill(s.pid, SIGKILL);
        int status = 0;
        waitpid(s.pid, &status, 0);
        int v;
        while (read(s.in, &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastSeen = v;
        close(s.in);
        EXPECT_GE(lastSeen, 0) << "the saver logged an error";
        EXPECT_TRUE(killIt ? WIFSIGNALED(status) || WEXITSTATUS(status) == 0 : WEXITSTATUS(status) == 0) << status;
        return lastSeen;
    }

    static constexpr int kPatientMs = 60000;

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(SettingsSharingTest, EachCopyReadsWhatTheOtherStoredBeforeItWrites) {
    Settings first = open(), second = open();
    first.setInt("LevelNumber", 1);
    EXPECT_EQ(second.getInt("LevelNumber"), 1);

    // The first copy wins two levels while the second plays something else...
    first.setInt("LevelNumber", 3);
    first.setInt("coins", 10);
    second.setInt("CoffeeBest", 5);
    // ...then the second wins its level: it counts on from the stored 3.
    second.setInt("LevelNumber", second.getInt("LevelNumber") + 1);
    first.deleteKey("coins");
    EXPECT_FALSE(second.hasKey("coins"));

    Settings third = open();
    EXPECT_EQ(third.all(), (std::map<std::string, int>{{"CoffeeBest", 5}, {"LevelNumber", 4}}));
    EXPECT_EQ(first.getInt("LevelNumber"), 4);
    EXPECT_EQ(first.getInt("CoffeeBest"), 5);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SettingsSharingTest, UnsavedAtExitIsStoredAtTheNextStart) {
    open().setInt("LevelNumber", 2);
    sqlite3* db = rawConnection();
    exec(db, "BEGIN IMMEDIATE");  // another writer keeps the write lock past this run
    {
        Settings settings = open(20);
        settings.setInt("LevelNumber", 5);
        settings.deleteKey("missing");
        EXPECT_EQ(settings.trouble(), core::SettingsTrouble::SaveFailing);
    }
    fs::path unsaved = file_;
    unsaved += ".unsaved";
    EXPECT_TRUE(fs::exists(unsaved));
    exec(db, "COMMIT");
    sqlite3_close(db);

    Settings next = open();
    EXPECT_EQ(next.getInt("LevelNumber"), 5);
    EXPECT_EQ(next.trouble(), core::SettingsTrouble::None);
    EXPECT_FALSE(fs::exists(unsaved));
    EXPECT_EQ(open().getInt("LevelNumber"), 5);
}

TEST_F(SettingsSharingTest, UnreadableUnsavedListIsLeftInPlaceWithOneLine) {
    open().setInt("LevelNumber", 2);
    fs::path unsaved = file_;
    unsaved += ".unsaved";
    std::ofstream(unsaved) << "{\"LevelNumber\": 3, \"cut";
    EXPECT_EQ(open().getInt("LevelNumber"), 2);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("left it in place"), std::string::npos) << errors_[0];
    EXPECT_TRUE(fs::exists(unsaved));
}

TEST_F(SettingsSharingTest, StoredValueOutsideIntReadsAsDefaultWithOneLineEach) {
    open().setInt("coins", 7);
    sqlite3* db = rawConnection();
    exec(db,
         "INSERT OR REPLACE INTO settings VALUES ('level', 99999999999), ('cash', 'abc'), ('skin', 1.5),"
         " ('low', -2147483649), ('lowest', -2147483648)");
    sqlite3_close(db);

    Settings settings = open();
    EXPECT_EQ(settings.getInt("coins"), 7);
    EXPECT_EQ(settings.getInt("lowest"), INT_MIN);
    for (const char* key : {"level", "cash", "skin", "low"}) {
        EXPECT_EQ(settings.getInt(key, 42), 42) << key;
        EXPECT_FALSE(settings.hasKey(key)) << key;
    }
    ASSERT_EQ(errors_.size(), 4u);
    for (auto& line : errors_) EXPECT_NE(line.find("reads as its default"), std::string::npos) << line;
    EXPECT_NE(errors_[0].find("\"99999999999\""), std::string::npos) << errors_[0];
}

TEST_F(SettingsSharingTest, FileLockedByAnotherProgramAtStartStaysInPlace) {
    // A rollback-journal writer in the middle of its transaction: nobody can read.
    sqlite3* db = rawConnection();
    exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    exec(db, "INSERT INTO settings VALUES ('LevelNumber', 5)");
    exec(db, "BEGIN EXCLUSIVE");
    exec(db, "INSERT INTO settings VALUES ('coins', 1)");

    {
        Settings blocked = open(50);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("left it in place"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("will not be kept"), std::string::npos) << errors_[0];
        blocked.setInt("LevelNumber", 9);  // memory only, as the line said
    }
    exec(db, "ROLLBACK");
    sqlite3_close(db);

    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(open().getInt("LevelNumber"), 5);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SettingsSharingTest, SaveThatFindsTheFileLockedIsRetriedWithTheNextOne) {
    Settings settings = open(50);
    settings.setInt("coins", 1);
    sqlite3* db = rawConnection();
    exec(db, "BEGIN IMMEDIATE");  // another writer holds the write lock

    settings.setInt("coins", 2);
    settings.setInt("LevelNumber", 3);
    ASSERT_EQ(errors_.size(), 1u) << "one line for the run of failures";
    EXPECT_NE(errors_[0].find("saved with the next change"), std::string::npos) << errors_[0];
    EXPECT_EQ(settings.getInt("coins"), 2);

    exec(db, "COMMIT");
    sqlite3_close(db);
    settings.setInt("skin", 1);
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("coins"), 2);
    EXPECT_EQ(reopened.getInt("LevelNumber"), 3);
    EXPECT_EQ(reopened.getInt("skin"), 1);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SettingsSharingTest, KilledMidSaveKeepsTheOldOrTheNewValue) {
    std::mt19937 random(19);
    int stored = 0;
    for (int round = 0; round < 60; ++round) {
        Saver saver = startSaver({"progress", "mirror"}, stored + 1);
        int seen = firstReport(saver);
        usleep(std::uniform_int_distribution<useconds_t>(0, 6000)(random));
        int confirmed = finish(saver, true, seen);

        Settings reopened = open();
        int progress = reopened.getInt("progress");
        int mirror = reopened.getInt("mirror");
        // The save in flight when the kill came may or may not have landed.
        EXPECT_TRUE(progress == confirmed || progress == confirmed + 1) << progress << " after " << confirmed;
        EXPECT_TRUE(mirror == progress || mirror == progress - 1) << mirror << " beside " << progress;
        stored = progress;
    }
    EXPECT_GT(stored, 60);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SettingsSharingTest, TwoCopiesAtOnceKeepEverySaveAndMoveNothingAside) {
    std::mt19937 random(7);
    const int kPerRound = 100000;  // values of round r, copy c: (2r + c) * kPerRound + i
    int ownA = 0, ownB = 0;
    for (int round = 0; round < 12; ++round) {
        int baseA = (2 * round + 1) * kPerRound, baseB = (2 * round + 2) * kPerRound;
        // Some rounds run to the end, the rest are killed at random moments.
        bool killA = round % 3 != 0, killB = round % 4 != 0;
        Saver a = startSaver({"shared", "ownA"}, baseA + 1, killA ? kPerRound - 1 : 40);
        Saver b = startSaver({"ownB", "shared"}, baseB + 1, killB ? kPerRound - 1 : 40);
        int seenA = firstReport(a), seenB = firstReport(b);
        usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(random));
        if (random() % 2) {
            seenA = finish(a, killA, seenA);
            usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
            seenB = finish(b, killB, seenB);
        } else {
            seenB = finish(b, killB, seenB);
            usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
            seenA = finish(a, killA, seenA);
        }

        Settings reopened = open();
        ownA = reopened.getInt("ownA");
        ownB = reopened.getInt("ownB");
        int shared = reopened.getInt("shared");
        EXPECT_TRUE(ownA == seenA || ownA == seenA + 1) << "round " << round << ": " << ownA << " after " << seenA;
        EXPECT_TRUE(ownB == seenB || ownB == seenB + 1) << "round " << round << ": " << ownB << " after " << seenB;
        // The shared key holds a value one of the two wrote this round (A saves it
        // before its own key, B after).
        int copy = shared / kPerRound - 2 * round;
        int count = shared % kPerRound;
        EXPECT_TRUE((copy == 1 && count >= 1 && count <= ownA + 1) || (copy == 2 && count >= 1 && count <= ownB))
            << "round " << round << ": shared " << shared;
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(movedAside().empty());
}

}  // namespace
