#pragma once
// The game's one contact with the ad-mediation SDK: initialises it, keeps the
// full-screen formats loaded (reloading after every use, retrying failed loads
// with a back-off), freezes and mutes the game while a rewarded video plays,
// and logs every SDK event. It survives scene loads; the first instance wins.
#include <string>

#include "core/AdSdk.h"
#include "core/Game.h"
#include "shell/AdsAccount.h"

class AdsManager : public core::Component {
public:
    static core::Ref<AdsManager> instance;

    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // Retry waits double from 2 seconds up to 2^6 = 64.
    static constexpr int kMaxBackOffExponent = 6;
    // 2 to the power of the smaller of the cap and the attempt count.
    static float retryDelay(int attempt);

    void onStarted() override;

    // What the games use. Showing a format that is not ready does nothing.
    void ShowInterstitial();
    bool isRewardedAdAvailable();
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();

    // Reached by name through delayed calls.
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();

    static void describe(core::TypeBuilder<AdsManager>& t);

private:
    using Handler = void (AdsManager::*)(const core::AdEventArgs&);
    void subscribe(core::AdFormat format, core::AdEvent event, Handler handler);
    void OnSdkInitialized(const core::AdSdkConfiguration&);
    // A failed full-screen load: count it, log it and retry after the back-off.
    void retryLater(int& attempt, const char* line, const core::AdEventArgs& args, const char* loadOperation);
    static void resumeGame();

    void OnInterstitialLoadedEvent(const core::AdEventArgs& args);
    void OnInterstitialFailedEvent(const core::AdEventArgs& args);
    void InterstitialFailedToDisplayEvent(const core::AdEventArgs& args);
    void OnInterstitialDismissedEvent(const core::AdEventArgs& args);
    void OnInterstitialRevenuePaidEvent(const core::AdEventArgs& args);

    void OnRewardedAdLoadedEvent(const core::AdEventArgs& args);
    void OnRewardedAdFailedEvent(const core::AdEventArgs& args);
    void OnRewardedAdFailedToDisplayEvent(const core::AdEventArgs& args);
    void OnRewardedAdDisplayedEvent(const core::AdEventArgs& args);
    void OnRewardedAdClickedEvent(const core::AdEventArgs& args);
    void OnRewardedAdDismissedEvent(const core::AdEventArgs& args);
    void OnRewardedAdReceivedRewardEvent(const core::AdEventArgs& args);
    void OnRewardedAdRevenuePaidEvent(const core::AdEventArgs& args);

    void OnRewardedInterstitialAdLoadedEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdFailedEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdFailedToDisplayEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdDisplayedEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdClickedEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdDismissedEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdReceivedRewardEvent(const core::AdEventArgs& args);
    void OnRewardedInterstitialAdRevenuePaidEvent(const core::AdEventArgs& args);

    void OnBannerAdLoadedEvent(const core::AdEventArgs& args);
    void OnBannerAdFailedEvent(const core::AdEventArgs& args);
    void OnBannerAdClickedEvent(const core::AdEventArgs& args);
    void OnBannerAdRevenuePaidEvent(const core::AdEventArgs& args);

    void OnMRecAdLoadedEvent(const core::AdEventArgs& args);
    void OnMRecAdFailedEvent(const core::AdEventArgs& args);
    void OnMRecAdClickedEvent(const core::AdEventArgs& args);
    void OnMRecAdRevenuePaidEvent(const core::AdEventArgs& args);

    // Null until Started, and in a program without an ad SDK.
    core::AdSdk* sdk_ = nullptr;
    AdsAccount account_;
};
