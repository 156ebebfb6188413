#pragma once
// The ad-mediation SDK as the game uses it: initialisation, three full-screen
// formats (interstitial, rewarded video, rewarded interstitial), the banner
// and the medium rectangle. Events never arrive inside a call: the SDK
// delivers them at the start of a frame (Subsystem::beginFrame), on the game
// thread, to every handler subscribed to that format and event, in
// subscription order. Error codes travel by name.
//
// Reach it with Engine::findService<AdSdk>(). Implementations never log the
// SDK key or ad unit identifiers.
#include <functional>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "core/Math.h"

namespace core {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
inline constexpr AdFormat kAdFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                          AdFormat::Banner, AdFormat::MRec};

enum class AdEvent { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, ReceivedReward, RevenuePaid };

enum class AdViewPosition { BottomCenter };

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;
};
struct AdErrorInfo {
    std::string code;  // the error code's name, e.g. "NO_FILL"
    std::string message;
};
struct AdReward {
    std::string label;
    int amount = 0;
};
// What an event handler receives: the ad unit, then the record that suits the
// event (error for the two failures, reward for a received reward).
struct AdEventArgs {
    AdFormat format;
    AdEvent event;
    std::string adUnitId;
    AdInfo info;
    AdErrorInfo error;
    AdReward reward;
};
using AdEventHandler = std::function<void(const AdEventArgs&)>;

// Handed to the initialised handlers; the game ignores it.
struct AdSdkConfiguration {
    bool testMode = false;
};
using AdInitialisedHandler = std::function<void(const AdSdkConfiguration&)>;

class AdSdk : public Subsystem {
public:
    virtual void subscribeInitialised(AdInitialisedHandler handler) = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialise() = 0;

    virtual void subscribe(AdFormat format, AdEvent event, AdEventHandler handler) = 0;

    // Full-screen formats.
    virtual void load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool isReady(AdFormat format, const std::string& adUnitId) = 0;
    virtual void show(AdFormat format, const std::string& adUnitId) = 0;

    // Banner.
    virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    // Reference pixels at the bottom of the screen that the banner takes, or
    // will take once it has loaded, where the game's UI must not be; 0 while
    // no banner shows or is on its way. Kept from the banner's request, so
    // the layout does not jump under a finger when it arrives.
    virtual float bannerHeight() const { return 0; }
    // A full-screen advert covers the game now: the music holds meanwhile.
    virtual bool fullScreenShowing() const { return false; }

    // Medium rectangle.
    virtual void createMRec(const std::string& adUnitId, AdViewPosition position) = 0;
};

}  // namespace core
