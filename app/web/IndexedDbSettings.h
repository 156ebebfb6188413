#pragma once
// Settings in the browser: the SQLite file sits in a folder the page mirrors
// to IndexedDB. Every committed write asks the page to copy the folder back
// soon; the page batches those requests and also copies when it is hidden.
#include <memory>

#include "core/Settings.h"

namespace app {

class IndexedDbSettingsBackend : public core::SettingsBackend {
public:
    explicit IndexedDbSettingsBackend(std::unique_ptr<core::SettingsBackend> file) : file_(std::move(file)) {}

    std::map<std::string, int> loadAll() override { return file_->loadAll(); }
    void write(const std::string& key, int value) override;
    void erase(const std::string& key) override;

private:
    std::unique_ptr<core::SettingsBackend> file_;
};

}  // namespace app
