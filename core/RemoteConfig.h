#pragma once
// The remote configuration service: a fetch with user and app attribute
// records, a fetch-completed event delivered at the start of a frame, and
// booleans read by key. Reach it with Engine::findService<RemoteConfig>().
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

}  // namespace core
