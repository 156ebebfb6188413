#pragma once
// The remote configuration read from a JSON file holding one object of
// booleans ({"key": true, ...}). Each fetch re-reads the file and completes in
// the next frame; a missing or malformed file completes the fetch with no keys
// and one error line. In manual mode (scenarios) a fetch completes only when
// reportCompletion() says so, and setValue() writes the configuration directly.
#include <map>
#include <string>
#include <vector>

#include "core/RemoteConfig.h"

namespace core {

class FileRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kDefaultFile = "assets/remote_config.json";

    explicit FileRemoteConfig(std::string file = kDefaultFile, bool manual = false);
    // The engine's remote configuration when it is this one, else null.
    static FileRemoteConfig* find(Engine& engine);

    void subscribeFetchCompleted(RemoteConfigHandler handler) override;
    void fetch(const RemoteUserAttributes& user, const RemoteAppAttributes& app) override;
    bool getBool(const std::string& key, bool defaultValue) const override;

    bool manual() const { return manual_; }
    void setManual(bool manual) { manual_ = manual; }
    // Scenario control: write a value of the app configuration; report a
    // completed fetch (delivered at the start of the next frame).
    void setValue(const std::string& key, bool value) { values_[key] = value; }
    void reportCompletion();
    int fetchRequests() const { return fetches_; }
    const std::map<std::string, bool>& values() const { return values_; }
    // Told of each completion as it is delivered, after the values are in
    // place (recording a play).
    void setCompletionListener(RemoteConfigHandler listener) { completionListener_ = std::move(listener); }

    void beginFrame() override;

private:
    RemoteConfigResponse readFile();
    std::string file_;
    bool manual_;
    int fetches_ = 0;
    int pendingFileReads_ = 0;
    int pendingCompletions_ = 0;
    std::map<std::string, bool> values_;
    std::vector<RemoteConfigHandler> handlers_;
    RemoteConfigHandler completionListener_;
};

}  // namespace core
