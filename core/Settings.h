#pragma once
// Stored settings: persistent integers by string key. Every write goes through
// to the backing store at once, so a killed process loses nothing written.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace core {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::map<std::string, int> loadAll() = 0;
    virtual void write(const std::string& key, int value) = 0;
    virtual void erase(const std::string& key) = 0;
};

// Keeps nothing beyond the process: tests and scenarios.
std::unique_ptr<SettingsBackend> makeMemorySettingsBackend();

// How long a save waits for another process (a second copy of the game) to
// finish its own write before giving up on this attempt.
inline constexpr int kSettingsBusyTimeoutMs = 3000;

// An SQLite file, shared safely by several running copies of the game: each
// save is its own committed transaction (write-ahead log where the platform
// has one), and a save that finds the file locked waits, then is kept and
// retried with the next save, with one error line saying so. Only a file that
// fails its integrity check is moved aside (FILE.corrupt-N, named on the error
// log) and replaced by an empty one; a file that is merely in use or cannot be
// reached stays where it is, and settings then live in memory for this run,
// which the log says. A stored value that is not a whole number of int range
// is reported once and left out, so its key reads as the caller's default.
std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const std::filesystem::path& file,
                                                           int busyTimeoutMs = kSettingsBusyTimeoutMs);

// $XDG_DATA_HOME/snackbox, else ~/.local/share/snackbox.
std::filesystem::path defaultDataDirectory();

class Settings {
public:
    explicit Settings(std::unique_ptr<SettingsBackend> backend = makeMemorySettingsBackend());

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }

private:
    std::unique_ptr<SettingsBackend> backend_;
    std::map<std::string, int> values_;
};

}  // namespace core
