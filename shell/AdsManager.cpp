/*
 * Drives the adverts through SDK events rather than by polling. onStarted finds the SDK, registers
 * one callback and initialises; that callback then registers the handlers of each format, requests
 * the first full-screen loads and creates the two banner-like views. From there the handlers keep
 * a loop going for each full-screen format: a failed load is retried after a wait, and an advert
 * that was closed or could not be displayed is replaced by a new load. The formats share the
 * account identifiers and the SDK pointer, but each has its own retry counter.
 */
#include "shell/AdsManager.h"

#include <algorithm>

#include "core/AdSdk.h"
#include "core/Registration.h"

using core::AdEvent;
using core::AdEventArgs;
using core::AdFormat;

// Set before the SDK is looked up, so a non-empty instance does not mean that adverts work; the
// public show and load methods test sdk_ for themselves.
core::Ref<AdsManager> AdsManager::instance;

// Attempt 1 waits 2 seconds, attempt 3 waits 8, and attempts 6 and 9 both wait 64. Clamping before
// the shift also keeps the shift count valid however long the failures go on, and turns a negative
// attempt into 0, a wait of 1 second.
float AdsManager::retryDelay(int attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, kMaxBackOffExponent));
}

void AdsManager::onStarted() {
    // A later manager, for example one from a scene that is loaded again, removes its whole game
    // object and returns before it subscribes to anything, so no event is handled twice.
    if (instance) {
        core::engine().destroy(gameObject());
        return;
    }
    instance = this;
    core::engine().keepAcrossLoads(gameObject());

    sdk_ = core::engine().findService<core::AdSdk>();
    // With sdk_ left null, the show, hide and load methods do nothing and isRewardedAdAvailable
    // answers false, so callers need no check of their own.
    if (!sdk_) {
        core::log::error("AdsManager: this program has no ad SDK; adverts are off");
        return;
    }
    account_ = AdsAccount::fromEnvironment();
    // Registered before initialise, so the callback is in place even if the SDK reports back at
    // once. It holds a Ref and tests it, because the SDK may call after this manager is gone.
    sdk_->subscribeInitialised([self = core::Ref<AdsManager>(this)](const core::AdSdkConfiguration& configuration) {
        if (self) self->OnSdkInitialized(configuration);
    });
    // The key has to be set before initialise, and the account has to be read before both.
    sdk_->setSdkKey(account_.sdkKey);
    sdk_->initialise();
    // Made before the banner exists; whether it counts is the SDK's business.
    ShowBanner();
}

// Turns a member function into a callback the SDK can hold, so that each handler can stay a plain
// method. It uses sdk_ without a test; that holds on the way through OnSdkInitialized, which is
// registered only once the SDK has been found.
void AdsManager::subscribe(AdFormat format, AdEvent event, Handler handler) {
    // The SDK keeps its handlers for good; a destroyed manager must not be reached.
    sdk_->subscribe(format, event, [self = core::Ref<AdsManager>(this), handler](const AdEventArgs& args) {
        if (self) (self.get()->*handler)(args);
    });
}

void AdsManager::OnSdkInitialized(const core::AdSdkConfiguration&) {
    core::log::info("Ad-mediation SDK initialised");
    // Each of these registers its handlers before it requests a load or creates a view, so an
    // event that follows at once already has a receiver.
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeRewardedInterstitialAds();
    InitializeBannerAds();
    InitializeMRecAds();
}

// The counter is taken by reference, so each format backs off on its own. It is raised before the
// delay is worked out, which makes the first wait 2 seconds rather than 1. loadOperation is the
// name of a load method and has to match its entry in describe, or the retry has nothing to call.
void AdsManager::retryLater(int& attempt, const char* line, const AdEventArgs& args, const char* loadOperation) {
    ++attempt;
    float delay = retryDelay(attempt);
    core::log::info(line + args.error.code);
    callLater(loadOperation, delay);
}

// Undoes both steps of OnRewardedAdDisplayedEvent. The hold is released under the same
// TimeHold::Advert it was taken with, and the volume goes to 1 rather than to a value remembered
// from before the video.
void AdsManager::resumeGame() {
    core::engine().releaseTime(core::TimeHold::Advert);
    core::engine().setAudioVolume(1);
}

// ---- interstitial ---------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    // No Displayed handler is registered for this format, so this class neither holds time nor
    // mutes the sound for an interstitial.
    subscribe(AdFormat::Interstitial, AdEvent::Loaded, &AdsManager::OnInterstitialLoadedEvent);
    subscribe(AdFormat::Interstitial, AdEvent::LoadFailed, &AdsManager::OnInterstitialFailedEvent);
    subscribe(AdFormat::Interstitial, AdEvent::DisplayFailed, &AdsManager::InterstitialFailedToDisplayEvent);
    subscribe(AdFormat::Interstitial, AdEvent::Hidden, &AdsManager::OnInterstitialDismissedEvent);
    subscribe(AdFormat::Interstitial, AdEvent::RevenuePaid, &AdsManager::OnInterstitialRevenuePaidEvent);
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    if (sdk_) sdk_->load(AdFormat::Interstitial, account_.interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    // A request that comes too early is not remembered: when the load finishes later,
    // OnInterstitialLoadedEvent does not show the advert.
    if (sdk_ && sdk_->isReady(AdFormat::Interstitial, account_.interstitialAdUnitId))
        sdk_->show(AdFormat::Interstitial, account_.interstitialAdUnitId);
}

void AdsManager::OnInterstitialLoadedEvent(const AdEventArgs&) {
    core::log::info("Interstitial loaded");
    // A success ends the run of failures, so the next failed load waits 2 seconds again instead of
    // carrying on from the last delay.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const AdEventArgs& args) {
    retryLater(interstitialRetryAttempt, "Interstitial failed to load with error code: ", args, "LoadInterstitial");
}

void AdsManager::InterstitialFailedToDisplayEvent(const AdEventArgs& args) {
    core::log::info("Interstitial failed to display with error code: " + args.error.code);
    // Loads again at once and leaves the retry counter alone, since the back-off applies to failed
    // loads and not to failed displays.
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const AdEventArgs&) {
    core::log::info("Interstitial dismissed");
    // The advert just closed is used up, so the next one is requested now to be ready for a later
    // ShowInterstitial.
    LoadInterstitial();
}

void AdsManager::OnInterstitialRevenuePaidEvent(const AdEventArgs&) { core::log::info("Interstitial revenue paid"); }

// ---- rewarded video -------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    subscribe(AdFormat::Rewarded, AdEvent::Loaded, &AdsManager::OnRewardedAdLoadedEvent);
    subscribe(AdFormat::Rewarded, AdEvent::LoadFailed, &AdsManager::OnRewardedAdFailedEvent);
    subscribe(AdFormat::Rewarded, AdEvent::DisplayFailed, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    subscribe(AdFormat::Rewarded, AdEvent::Displayed, &AdsManager::OnRewardedAdDisplayedEvent);
    subscribe(AdFormat::Rewarded, AdEvent::Clicked, &AdsManager::OnRewardedAdClickedEvent);
    subscribe(AdFormat::Rewarded, AdEvent::Hidden, &AdsManager::OnRewardedAdDismissedEvent);
    subscribe(AdFormat::Rewarded, AdEvent::ReceivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent);
    subscribe(AdFormat::Rewarded, AdEvent::RevenuePaid, &AdsManager::OnRewardedAdRevenuePaidEvent);
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (sdk_) sdk_->load(AdFormat::Rewarded, account_.rewardedAdUnitId);
}

// Lets a caller find out beforehand whether ShowRewardedAd would show anything; false also covers
// a program without an SDK.
bool AdsManager::isRewardedAdAvailable() {
    return sdk_ && sdk_->isReady(AdFormat::Rewarded, account_.rewardedAdUnitId);
}

void AdsManager::ShowRewardedAd() {
    if (isRewardedAdAvailable()) sdk_->show(AdFormat::Rewarded, account_.rewardedAdUnitId);
}

void AdsManager::OnRewardedAdLoadedEvent(const AdEventArgs&) {
    core::log::info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const AdEventArgs& args) {
    retryLater(rewardedRetryAttempt, "Rewarded ad failed to load with error code: ", args, "LoadRewardedAd");
}

// There is no resumeGame here, because time and sound are only stopped once the Displayed event
// arrives.
void AdsManager::OnRewardedAdFailedToDisplayEvent(const AdEventArgs& args) {
    core::log::info("Rewarded ad failed to display with error code: " + args.error.code);
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const AdEventArgs&) {
    // The game stands still and silent while the video plays.
    core::engine().holdTime(core::TimeHold::Advert, 0);
    core::engine().setAudioVolume(0);
    core::log::info("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdClickedEvent(const AdEventArgs&) { core::log::info("Rewarded ad clicked"); }

void AdsManager::OnRewardedAdDismissedEvent(const AdEventArgs&) {
    // The game resumes before the next video is requested, so play does not depend on how that
    // load turns out.
    resumeGame();
    core::log::info("Rewarded ad dismissed");
    LoadRewardedAd();
}

// Resumes the game as the Hidden handler does, whichever of the two events comes first. It hands
// out nothing itself.
void AdsManager::OnRewardedAdReceivedRewardEvent(const AdEventArgs&) {
    resumeGame();
    core::log::info("Rewarded ad received reward");
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const AdEventArgs&) { core::log::info("Rewarded ad revenue paid"); }

// ---- rewarded interstitial: kept loaded, never shown -----------------------------

void AdsManager::InitializeRewardedInterstitialAds() {
    // The same load and retry loop as for rewarded videos, but the Displayed handler here only
    // logs, so no time hold or mute needs undoing.
    constexpr AdFormat f = AdFormat::RewardedInterstitial;
    subscribe(f, AdEvent::Loaded, &AdsManager::OnRewardedInterstitialAdLoadedEvent);
    subscribe(f, AdEvent::LoadFailed, &AdsManager::OnRewardedInterstitialAdFailedEvent);
    subscribe(f, AdEvent::DisplayFailed, &AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent);
    subscribe(f, AdEvent::Displayed, &AdsManager::OnRewardedInterstitialAdDisplayedEvent);
    subscribe(f, AdEvent::Clicked, &AdsManager::OnRewardedInterstitialAdClickedEvent);
    subscribe(f, AdEvent::Hidden, &AdsManager::OnRewardedInterstitialAdDismissedEvent);
    subscribe(f, AdEvent::ReceivedReward, &AdsManager::OnRewardedInterstitialAdReceivedRewardEvent);
    subscribe(f, AdEvent::RevenuePaid, &AdsManager::OnRewardedInterstitialAdRevenuePaidEvent);
    LoadRewardedInterstitialAd();
}

void AdsManager::LoadRewardedInterstitialAd() {
    if (sdk_) sdk_->load(AdFormat::RewardedInterstitial, account_.rewardedInterstitialAdUnitId);
}

void AdsManager::OnRewardedInterstitialAdLoadedEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void AdsManager::OnRewardedInterstitialAdFailedEvent(const AdEventArgs& args) {
    retryLater(rewardedInterstitialRetryAttempt, "Rewarded interstitial ad failed to load with error code: ", args,
               "LoadRewardedInterstitialAd");
}

void AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent(const AdEventArgs& args) {
    core::log::info("Rewarded interstitial ad failed to display with error code: " + args.error.code);
    LoadRewardedInterstitialAd();
}

void AdsManager::OnRewardedInterstitialAdDisplayedEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad displayed");
}

void AdsManager::OnRewardedInterstitialAdClickedEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad clicked");
}

void AdsManager::OnRewardedInterstitialAdDismissedEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad dismissed");
    // Keeps the loop going in the same way as the other full-screen formats.
    LoadRewardedInterstitialAd();
}

void AdsManager::OnRewardedInterstitialAdReceivedRewardEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad received reward");
}

void AdsManager::OnRewardedInterstitialAdRevenuePaidEvent(const AdEventArgs&) {
    core::log::info("Rewarded interstitial ad revenue paid");
}

// ---- banner and medium rectangle: load failures are only logged ------------------

void AdsManager::InitializeBannerAds() {
    // Unlike the full-screen formats, a banner has no load method or retry counter here; creating
    // the view takes the place of the first load request. The background is set after
    // createBanner, when there is a view to colour, and is opaque black.
    subscribe(AdFormat::Banner, AdEvent::Loaded, &AdsManager::OnBannerAdLoadedEvent);
    subscribe(AdFormat::Banner, AdEvent::LoadFailed, &AdsManager::OnBannerAdFailedEvent);
    subscribe(AdFormat::Banner, AdEvent::Clicked, &AdsManager::OnBannerAdClickedEvent);
    subscribe(AdFormat::Banner, AdEvent::RevenuePaid, &AdsManager::OnBannerAdRevenuePaidEvent);
    sdk_->createBanner(account_.bannerAdUnitId, core::AdViewPosition::BottomCenter);
    sdk_->setBannerBackgroundColor(account_.bannerAdUnitId, core::Color{0, 0, 0, 1});
}

void AdsManager::ShowBanner() {
    if (sdk_) sdk_->showBanner(account_.bannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (sdk_) sdk_->hideBanner(account_.bannerAdUnitId);
}

void AdsManager::OnBannerAdLoadedEvent(const AdEventArgs&) { core::log::info("Banner ad loaded"); }

void AdsManager::OnBannerAdFailedEvent(const AdEventArgs& args) {
    core::log::info("Banner ad failed to load with error code: " + args.error.code);
}

void AdsManager::OnBannerAdClickedEvent(const AdEventArgs&) { core::log::info("Banner ad clicked"); }

void AdsManager::OnBannerAdRevenuePaidEvent(const AdEventArgs&) { core::log::info("Banner ad revenue paid"); }

void AdsManager::InitializeMRecAds() {
    subscribe(AdFormat::MRec, AdEvent::Loaded, &AdsManager::OnMRecAdLoadedEvent);
    subscribe(AdFormat::MRec, AdEvent::LoadFailed, &AdsManager::OnMRecAdFailedEvent);
    subscribe(AdFormat::MRec, AdEvent::Clicked, &AdsManager::OnMRecAdClickedEvent);
    subscribe(AdFormat::MRec, AdEvent::RevenuePaid, &AdsManager::OnMRecAdRevenuePaidEvent);
    sdk_->createMRec(account_.mrecAdUnitId, core::AdViewPosition::BottomCenter);
}

void AdsManager::OnMRecAdLoadedEvent(const AdEventArgs&) { core::log::info("MRec ad loaded"); }

void AdsManager::OnMRecAdFailedEvent(const AdEventArgs& args) {
    core::log::info("MRec ad failed to load with error code: " + args.error.code);
}

void AdsManager::OnMRecAdClickedEvent(const AdEventArgs&) { core::log::info("MRec ad clicked"); }

void AdsManager::OnMRecAdRevenuePaidEvent(const AdEventArgs&) { core::log::info("MRec ad revenue paid"); }

// The three load operations must keep these exact names, because retryLater is given them as
// strings.
void AdsManager::describe(core::TypeBuilder<AdsManager>& t) {
    t.field("interstitialRetryAttempt", &AdsManager::interstitialRetryAttempt)
        .field("rewardedRetryAttempt", &AdsManager::rewardedRetryAttempt)
        .field("rewardedInterstitialRetryAttempt", &AdsManager::rewardedInterstitialRetryAttempt)
        .op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .op("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .op("ShowBanner", &AdsManager::ShowBanner)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("LoadInterstitial", &AdsManager::LoadInterstitial)
        .op("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .op("LoadRewardedInterstitialAd", &AdsManager::LoadRewardedInterstitialAd);
}

SNACKBOX_REGISTER(AdsManager, "AdsManager");
