/*
 * Answers reads from a map in memory, and sends each change to the backend before mirroring it in
 * that map. A read first asks the backend whether the store changed elsewhere, and only then loads
 * the whole map again. The memory backend serves when there is no store.
 */
#include "core/Settings.h"

#include "core/SettingsBackend.h"

namespace core {

namespace {

class MemorySettingsBackend final : public SettingsBackend {
public:
    explicit MemorySettingsBackend(SettingsTrouble trouble) : trouble_(trouble) {}

    std::map<std::string, int> loadAll() override { return values_; }
    void write(const std::string& key, int value) override { values_[key] = value; }
    void erase(const std::string& key) override { values_.erase(key); }
    SettingsTrouble trouble() const override { return trouble_; }

private:
    std::map<std::string, int> values_;
    SettingsTrouble trouble_;
};

}  // namespace

std::unique_ptr<SettingsBackend> makeMemorySettingsBackend(SettingsTrouble trouble) {
    return std::make_unique<MemorySettingsBackend>(trouble);
}

Settings::Settings() : Settings(makeMemorySettingsBackend()) {}

// backend_ is declared before values_, so it is already set when loadAll() runs; it must not be
// null.
Settings::Settings(std::unique_ptr<SettingsBackend> backend)
    : backend_(std::move(backend)), values_(backend_->loadAll()) {}

Settings::~Settings() = default;

void Settings::catchUp() const {
    if (backend_->changedElsewhere()) values_ = backend_->loadAll();
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    catchUp();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    backend_->write(key, value);
    values_[key] = value;
}

bool Settings::hasKey(const std::string& key) const {
    catchUp();
    return values_.contains(key);
}

void Settings::deleteKey(const std::string& key) {
    backend_->erase(key);
    values_.erase(key);
}

// This is the live map, not a copy: a later read may reload it and a delete may remove entries, so
// iterators into it do not last.
const std::map<std::string, int>& Settings::all() const {
    catchUp();
    return values_;
}

SettingsTrouble Settings::trouble() const { return backend_->trouble(); }

}  // namespace core
