#pragma once
// Fetches the remote configuration when created and stores its one boolean
// under "RemoveAds", which hides the cross-promotion element.
#include <string>

#include "core/Game.h"
#include "core/RemoteConfig.h"

class RemoteConfigScript : public core::Component {
public:
    struct userAttributes : core::RemoteUserAttributes {};
    struct appAttributes : core::RemoteAppAttributes {};

    static constexpr const char* kRemoveAdsKey = "RemoveAds";

    // The key of the remote boolean.
    std::string iOSString;
    bool Adbool = false;

    void onCreated() override;
    // Another fetch; the completion handler is already subscribed.
    void UpdateFunction();
    // Whatever the response says, the value now served for the key is stored.
    void CheckAdsResponse(const core::RemoteConfigResponse& response);

    static void describe(core::TypeBuilder<RemoteConfigScript>& t);

private:
    // Null in a program without remote configuration.
    core::RemoteConfig* service_ = nullptr;
};
