#pragma once
// The remote configuration service: a fetch with user and app attribute
// records, a fetch-completed event delivered at the start of a frame, and
// booleans read by key. Reach it with Engine::findService<RemoteConfig>().
//
// FileRemoteConfig reads the app configuration from a JSON file holding one
// object of booleans ({"key": true, ...}). Each fetch re-reads the file and
// completes in the next frame; a missing or malformed file completes the
// fetch with no keys and one error line. In manual mode (scenarios) a fetch
// completes only when reportCompletion() says so, and setValue() writes the
// configuration directly.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Engine.h"

namespace core {

// The attribute records a fetch passes; the game sends them empty.
struct RemoteUserAttributes {};
struct RemoteAppAttributes {};

struct RemoteConfigResponse {
    bool succeeded = false;  // false when the configuration could not be read
    int keys = 0;            // booleans in the fetched configuration
};
using RemoteConfigHandler = std::function<void(const RemoteConfigResponse&)>;

class RemoteConfig : public Subsystem {
public:
    virtual void subscribeFetchCompleted(RemoteConfigHandler handler) = 0;
    virtual void fetch(const RemoteUserAttributes& user, const RemoteAppAttributes& app) = 0;
    // From the fetched app configuration; `defaultValue` when the key is absent.
    virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
};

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
