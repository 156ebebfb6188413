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

// An SQLite file. A file that cannot be opened or read as a settings database
// is reported once on the error log, moved aside (FILE.corrupt-N) and replaced
// by an empty one; should even that fail, settings live in memory only.
std::unique_ptr<SettingsBackend> openSqliteSettingsBackend(const std::filesystem::path& file);

// $XDG_DATA_HOME/snackbox, else ~/.local/share/snackbox.
std::filesystem::path defaultDataDirectory();

class Settings {
public:
    explicit Settings(std::unique_ptr<SettingsBackend> backend = makeMemorySettingsBackend());

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

private:
    std::unique_ptr<SettingsBackend> backend_;
    std::map<std::string, int> values_;
};

}  // namespace core
