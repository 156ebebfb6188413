// Where a player's saves go on the desktop when no folder is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>

#include "app/Platform.h"
#include "core/Settings.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty scratch folder and puts both variables back afterwards; the process id
// in the folder's name keeps runs at the same time apart.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("snackbox-data-folder-" + std::to_string(getpid()));
        fs::remove_all(root_);
        keep("XDG_DATA_HOME", xdg_);
        keep("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
        fs::remove_all(root_);
    }
    // Copies the value, since a later setenv may invalidate getenv's pointer. An unset variable
    // leaves the optional empty, which tells restore to unset it rather than set it to an empty
    // string.
    static void keep(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        if (value) saved = value;
    }
    static void restore(const char* name, const std::optional<std::string>& saved) {
        saved ? setenv(name, saved->c_str(), 1) : unsetenv(name);
    }
    // Opens the default store, saves one value and says which file holds it.
    bool savesLandIn(const fs::path& folder) {
        // The temporary Settings is destroyed at the end of this statement, before the file is
        // looked for.
        core::Settings(app::openStoredSettings("")).setInt("LevelNumber", 2);
        return fs::exists(folder / "snackbox" / "settings.sqlite");
    }

    fs::path root_;
    std::optional<std::string> xdg_, home_;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeThenHome) {
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    EXPECT_TRUE(savesLandIn(root_ / "xdg"));
    for (bool emptyXdg : {true, false}) {
        // Without this the second pass would find the file the first one left and pass wherever
        // its own save went.
        fs::remove_all(root_);
        emptyXdg ? setenv("XDG_DATA_HOME", "", 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_TRUE(savesLandIn(root_ / "home" / ".local" / "share")) << (emptyXdg ? "empty" : "unset");
    }
}

TEST_F(DataFolderTest, NamedFolderWins) {
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    core::Settings(app::openStoredSettings((root_ / "named").string())).setInt("LevelNumber", 2);
    // A named folder holds the file directly, with no snackbox folder in between.
    EXPECT_TRUE(fs::exists(root_ / "named" / "settings.sqlite"));
    EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

}  // namespace
