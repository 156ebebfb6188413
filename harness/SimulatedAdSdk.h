#pragma once
// An ad SDK with no network. Two modes:
//
// - manual (scenarios): requests are only counted and remembered; events come
//   exactly when deliver() asks for them, nothing else ever arrives.
// - automatic (the desktop game): initialisation and loads complete after a
//   short delay, a load fails with probability failRate; show() opens an
//   advert that the front end draws (showing()) until it calls
//   closeAdvert(); a rewarded video grants its reward when its countdown
//   (rewardCountdown()) runs out. Delays run in unscaled time, since the game
//   freezes its time scale while a rewarded video plays.
//
// In both modes a format is ready from its "loaded" event until it is shown
// (or a load fails), and a show of a format that is not ready does nothing.
// Interstitials are paced as a publisher configures it: for a number of
// seconds after one closes, the next one reports not ready.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/AdSdk.h"

namespace core {

class SimulatedAdSdk : public AdSdk {
public:
    static constexpr float kInitialiseDelay = 0.5f;
    static constexpr float kLoadDelay = 1.0f;
    static constexpr float kRewardCountdown = 5.0f;
    static constexpr const char* kLoadFailureCode = "NO_FILL";
    static constexpr float kBannerHeight = 100;  // reference pixels, full width

    explicit SimulatedAdSdk(Engine& engine, bool automatic = false, double failRate = 0);
    // The engine's ad SDK when it is this simulation, else null.
    static SimulatedAdSdk* find(Engine& engine);

    // ---- AdSdk
    void subscribeInitialised(AdInitialisedHandler handler) override;
    void setSdkKey(const std::string& key) override;
    void initialise() override;
    void subscribe(AdFormat format, AdEvent event, AdEventHandler handler) override;
    void load(AdFormat format, const std::string& adUnitId) override;
    bool isReady(AdFormat format, const std::string& adUnitId) override;
    void show(AdFormat format, const std::string& adUnitId) override;
    void createBanner(const std::string& adUnitId, AdViewPosition position) override;
    void setBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void createMRec(const std::string& adUnitId, AdViewPosition position) override;

    // ---- mode
    bool automatic() const { return automatic_; }
    // Switching to manual drops the pending automatic completions; switching
    // to automatic starts them for loads still outstanding.
    void setAutomatic(bool automatic);
    void setFailRate(double rate);  // clamped to 0..1
    // Seconds after an interstitial closes, and from the start of the session,
    // during which none is ready (0: none), as mediation services cap frequency.
    void setInterstitialPacing(double seconds) { interstitialPacing_ = seconds > 0 ? seconds : 0; }
    double interstitialPacing() const { return interstitialPacing_; }

    // ---- scenario control (either mode)
    // Queues `event` for `format`, delivered at the start of the next frame.
    // `code` names the error for the two failure events.
    void deliver(AdFormat format, AdEvent event, const std::string& code = "");
    // Queues the initialised event.
    void deliverInitialised();

    // ---- counts and state
    int loadRequests(AdFormat format) const;
    int showRequests(AdFormat format) const;
    bool initialiseRequested() const { return initialiseRequested_; }
    bool sdkKeySet() const { return sdkKeySet_; }
    bool ready(AdFormat format) const;

    // ---- what the front end draws and does (automatic mode)
    // The full-screen advert on screen, if any.
    std::optional<AdFormat> showing() const { return showing_; }
    bool fullScreenShowing() const override { return showing_.has_value(); }
    // Seconds until a showing rewarded video grants its reward; 0 once granted.
    float rewardCountdown() const { return rewardCountdown_; }
    bool rewardGranted() const { return rewardGranted_; }
    // The player closed the showing advert: hidden is delivered.
    void closeAdvert();
    // A full-screen advert closed less than kPressGuard seconds ago: a press
    // now is the rest of a tap on its close button, not meant for the game.
    bool justClosed() const { return lastClosed_ && now() < *lastClosed_ + kPressGuard; }
    static constexpr double kPressGuard = 0.4;
    // The player clicked the showing advert: clicked is delivered.
    void clickAdvert();
    // The banner has been created, has loaded and was asked to show (in any
    // order), and was not hidden since.
    bool bannerVisible() const;
    // Asked to show and not failed: not yet created (the SDK still starting),
    // loading or loaded.
    bool bannerExpected() const;
    float bannerHeight() const override { return bannerExpected() ? kBannerHeight : 0; }
    Color bannerBackground() const { return bannerBackground_; }

    void beginFrame() override;

    // Told of each event as it is delivered to the game (recording a play);
    // `initialised` for the initialised event, else `args` says which.
    void setDeliveryListener(std::function<void(bool initialised, const AdEventArgs& args)> listener) {
        deliveryListener_ = std::move(listener);
    }

private:
    struct FormatState {
        std::string adUnitId;
        bool loadPending = false;
        bool ready = false;
        bool created = false;  // banner and medium rectangle
        int loads = 0;
        int shows = 0;
        std::vector<std::pair<AdEvent, AdEventHandler>> handlers;
    };
    struct Timed {
        double due;  // unscaled seconds
        AdFormat format;
        bool initialised;  // the initialised event instead of a load result
    };
    struct Queued {
        bool initialised;
        AdEventArgs args;
    };
    FormatState& state(AdFormat f) { return formats_[f]; }
    const FormatState* stateOrNull(AdFormat f) const;
    void scheduleLoad(AdFormat format);
    void queue(AdFormat format, AdEvent event, const std::string& code = "");
    void applyToState(const AdEventArgs& args);
    void dispatch(const Queued& q);
    double now() const;
    bool pacedOut(AdFormat format) const;

    Engine& engine_;
    std::function<void(bool, const AdEventArgs&)> deliveryListener_;
    bool automatic_;
    double failRate_;
    std::mt19937 random_{20240611u};  // its own, so adverts never shift the game's random
    bool initialiseRequested_ = false;
    bool initialised_ = false;
    bool sdkKeySet_ = false;
    std::vector<AdInitialisedHandler> initialisedHandlers_;
    std::map<AdFormat, FormatState> formats_;
    std::vector<Timed> timers_;
    std::deque<Queued> queue_;
    std::optional<AdFormat> showing_;
    float rewardCountdown_ = 0;
    bool rewardGranted_ = false;
    bool bannerShowRequested_ = false;
    Color bannerBackground_{0, 0, 0, 1};
    double interstitialPacing_ = 0;
    double sessionStart_ = 0;                       // unscaled seconds
    std::optional<double> lastInterstitialClosed_;  // unscaled seconds
    std::optional<double> lastClosed_;              // any full-screen advert
};

}  // namespace core
