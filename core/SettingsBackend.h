#pragma once
// Where settings are stored. Front ends and tests pick one; games only ever
// see core::Settings.
#include <map>
#include <memory>
#include <string>

#include "core/Settings.h"

namespace core {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // What is stored, with this copy's not yet stored changes over it.
    virtual std::map<std::string, int> loadAll() = 0;
    virtual void write(const std::string& key, int value) = 0;
    virtual void erase(const std::string& key) = 0;
    // True once another copy has stored something since the last loadAll.
    virtual bool changedElsewhere() { return false; }
    virtual SettingsTrouble trouble() const { return SettingsTrouble::None; }
};

// Keeps nothing beyond the process. `trouble` says whether that is by design
// (tests and scenarios: None) or because no store could be had (NotKept).
std::unique_ptr<SettingsBackend> makeMemorySettingsBackend(SettingsTrouble trouble = SettingsTrouble::None);

}  // namespace core
