#pragma once
// Stored settings: persistent integers by string key. Every write goes through
// to the backing store at once, so a killed process loses nothing written.
// Where they are stored is the front end's choice (core/SettingsBackend.h).
#include <map>
#include <memory>
#include <string>

namespace core {

class SettingsBackend;

// Why progress is not reaching the store, for the one line the player sees.
enum class SettingsTrouble {
    None,
    SaveFailing,  // a save failed; it is kept and retried with the next change
    NotKept,      // nothing is stored past this run (no store, or one that cannot be written)
};

class Settings {
public:
    Settings();  // in memory only: tests and scenarios
    explicit Settings(std::unique_ptr<SettingsBackend> backend);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads see what another running copy stored since, not only what this one did.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    const std::map<std::string, int>& all() const;

    SettingsTrouble trouble() const;

private:
    void catchUp() const;

    std::unique_ptr<SettingsBackend> backend_;
    mutable std::map<std::string, int> values_;  // re-read when another copy stored
};

}  // namespace core
