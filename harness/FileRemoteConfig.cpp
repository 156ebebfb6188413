/*
 * Turns fetch requests into completions delivered from beginFrame(). fetch() and
 * reportCompletion() only raise counters; beginFrame() then re-reads the file or reports the
 * values as they stand, and tells the listener first and the handlers after it, in order of
 * subscription. getBool() answers from the same map, so a key not yet loaded or set gives the
 * caller's default.
 */
#include "harness/FileRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonFile.h"
#include "core/Log.h"

namespace core {

FileRemoteConfig::FileRemoteConfig(std::string file, bool manual)
    : file_(file.empty() ? kDefaultFile : std::move(file)), manual_(manual) {}

FileRemoteConfig* FileRemoteConfig::find(Engine& engine) {
    return dynamic_cast<FileRemoteConfig*>(engine.findService<RemoteConfig>());
}

void FileRemoteConfig::subscribeFetchCompleted(RemoteConfigHandler handler) { handlers_.push_back(std::move(handler)); }

void FileRemoteConfig::fetch(const RemoteUserAttributes&, const RemoteAppAttributes&) {
    ++fetches_;
    // A count rather than a flag: two fetches before a frame cause two reads and two completions.
    if (!manual_) ++pendingFileReads_;
}

bool FileRemoteConfig::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void FileRemoteConfig::reportCompletion() { ++pendingCompletions_; }

// The whole file or nothing: a file that is not one object of booleans
// leaves the configuration empty.
RemoteConfigResponse FileRemoteConfig::readFile() {
    values_.clear();
    auto fail = [&](const std::string& why) {
        log::error("remote configuration " + file_ + ": " + why);
        return RemoteConfigResponse{false, 0};
    };
    // The one file that may come from outside: read under the same limits as
    // every other data file.
    nlohmann::json j;
    std::string why;
    if (!loadJsonFile(file_, j, why)) {
        log::error("remote configuration " + why);
        return RemoteConfigResponse{false, 0};
    }
    if (!j.is_object()) return fail("expected an object of booleans");
    // Filled aside and moved in at the end, so a bad entry after several good ones does not leave
    // half a configuration.
    std::map<std::string, bool> values;
    for (auto& [key, value] : j.items()) {
        if (!value.is_boolean()) return fail("expected true or false for \"" + key + "\", got " + describeJson(value));
        values[key] = value.get<bool>();
    }
    values_ = std::move(values);
    return {true, static_cast<int>(values_.size())};
}

void FileRemoteConfig::beginFrame() {
    // Gathered before anything is delivered: a handler that calls fetch() again raises the counter
    // for the next frame instead of extending this loop. With several reads pending, handlers see
    // the values of the last one.
    std::vector<RemoteConfigResponse> completions;
    for (; pendingFileReads_ > 0; --pendingFileReads_) completions.push_back(readFile());
    for (; pendingCompletions_ > 0; --pendingCompletions_)
        completions.push_back({true, static_cast<int>(values_.size())});
    for (auto& response : completions) {
        if (completionListener_) completionListener_(response);
        auto handlers = handlers_;  // a handler may subscribe another
        for (auto& h : handlers) {
            // A handler that throws a std::exception costs one error line, and the handlers after
            // it still run.
            try {
                h(response);
            } catch (const std::exception& e) {
                log::error(std::string("remote configuration handler failed: ") + e.what());
            }
        }
    }
}

}  // namespace core
