#pragma once
// Settings in the browser: each key is its own IndexedDB record, kept by the
// page (web/start.js), which reads them all before the game starts, stores
// each change at once and reads back the keys other tabs stored.
#include "core/SettingsBackend.h"

namespace app {

class IndexedDbSettingsBackend final : public core::SettingsBackend {
public:
    std::map<std::string, int> loadAll() override;
    void write(const std::string& key, int value) override;
    void erase(const std::string& key) override;
    bool changedElsewhere() override;
    core::SettingsTrouble trouble() const override;

private:
    int seenChanges_ = 0;
};

}  // namespace app
