// Stored settings on media that will not take a write: a read-only folder and
// a full disk, each a small memory-backed file system of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/Log.h"
#include "core/SettingsSqlite.h"

namespace {

namespace fs = std::filesystem;
using core::Settings;
using core::SettingsTrouble;

// Gives each test a 512 KB file system in memory, mounted on its own folder, which can be made
// read-only or filled up without touching the real disk. Logged errors gather in errors_, so tests
// can check both their text and how many there were.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("snackbox-folder-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(dir_);
        // Mounting needs rights that an ordinary user may lack, so a failure skips the test.
        // mounted_ is then still false, which tells TearDown that there is nothing to undo.
        if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k") != 0) {
            fs::remove_all(dir_);
            GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
        }
        mounted_ = true;
        file_ = dir_ / "settings.sqlite";
        sink_ = core::log::attachSink([this](const core::LogLine& line) {
            if (line.level == core::LogLevel::Error) errors_.push_back(line.message);
        });
    }
    void TearDown() override {
        if (!mounted_) return;
        core::log::detachSink(sink_);
        // MNT_DETACH takes the mount away at once even if something in it is still open. It has to
        // come before remove_all, as a folder cannot be removed while it is a mount point.
        umount2(dir_.c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }

    // Used as open().setInt(...), the Settings is a temporary destroyed at the end of the
    // statement, so the file is closed before the next step.
    Settings open() { return Settings(core::openSqliteSettingsBackend(file_)); }

    void remount(bool readOnly) {
        // MS_REMOUNT changes the flags of the existing mount and keeps its files; a plain mount
        // would cover them with an empty file system.
        ASSERT_EQ(mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=512k"), 0)
            << std::strerror(errno);
    }
    // Takes every free block, as a disk filled by something else.
    void fillDisk() {
        int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::vector<char> block(4096, 'x');
        // A short write still counts as progress, so the loop ends only when nothing more can be
        // written. The errno check below confirms that the disk was full and no other error
        // stopped it.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    void freeDisk() { fs::remove(dir_ / "filler"); }

    fs::path dir_;
    fs::path file_;
    bool mounted_ = false;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(SettingsFolderTest, ReadOnlyFolderPlaysFromWhatIsStored) {
    open().setInt("LevelNumber", 8);
    remount(true);
    {
        Settings settings = open();
        EXPECT_EQ(settings.getInt("LevelNumber", 1), 8);
        EXPECT_EQ(settings.trouble(), SettingsTrouble::NotKept);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("playing from what it holds"), std::string::npos) << errors_[0];
        settings.setInt("LevelNumber", 9);  // this run plays on from it
        EXPECT_EQ(settings.getInt("LevelNumber"), 9);
        EXPECT_EQ(errors_.size(), 1u) << "said once";

        // Writable again (remounted): the next change stores what was waiting.
        remount(false);
        settings.setInt("coins", 1);
        EXPECT_EQ(settings.trouble(), SettingsTrouble::None);
    }
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("LevelNumber"), 9);
    EXPECT_EQ(reopened.getInt("coins"), 1);
}

TEST_F(SettingsFolderTest, ChangesOnReadOnlyMediaAreSaidLostAtExit) {
    open().setInt("LevelNumber", 8);
    remount(true);
    // This one statement logs both errors: the first when the store is opened read-only, the
    // second when the temporary is destroyed with its 9 still unsaved.
    open().setInt("LevelNumber", 9);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("they are lost"), std::string::npos) << errors_[1];
    remount(false);
    EXPECT_EQ(open().getInt("LevelNumber"), 8);
}

TEST_F(SettingsFolderTest, FullDiskAtStartReadsWhatIsStored) {
    open().setInt("LevelNumber", 8);
    fillDisk();
    Settings settings = open();
    EXPECT_EQ(settings.getInt("LevelNumber", 1), 8);
    settings.setInt("LevelNumber", 9);
    EXPECT_EQ(settings.getInt("LevelNumber"), 9);
    EXPECT_NE(settings.trouble(), SettingsTrouble::None);

    freeDisk();
    settings.setInt("coins", 2);
    EXPECT_EQ(settings.trouble(), SettingsTrouble::None);
    // The first Settings is still open here, so the 9 and the 2 must have been stored by the
    // setInt above and not by closing.
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("LevelNumber"), 9);
    EXPECT_EQ(reopened.getInt("coins"), 2);
}

TEST_F(SettingsFolderTest, FullDiskDuringPlayKeepsTheChangeAndRetriesItAtExit) {
    {
        Settings settings = open();
        settings.setInt("LevelNumber", 3);
        fillDisk();
        settings.setInt("LevelNumber", 4);
        settings.setInt("coins", 7);
        EXPECT_EQ(settings.trouble(), SettingsTrouble::SaveFailing);
        ASSERT_EQ(errors_.size(), 1u) << "one line for the run of failures";
        EXPECT_NE(errors_[0].find("saved with the next change"), std::string::npos) << errors_[0];
        EXPECT_EQ(settings.getInt("LevelNumber"), 4);
        freeDisk();  // room again before the game closes
    }
    // Nothing was set after freeDisk, so 4 and 7 can have reached the file only when the Settings
    // was destroyed at the end of the block.
    Settings reopened = open();
    EXPECT_EQ(reopened.getInt("LevelNumber"), 4);
    EXPECT_EQ(reopened.getInt("coins"), 7);
}

}  // namespace
