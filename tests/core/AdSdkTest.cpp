/*
 * Runs a simulated advert service inside an engine host and checks which events arrive and when.
 * startSdk installs the services and subscribes a recorder for the listed events of each format,
 * so a callback ends as one text line in `received`; the tests then request adverts, run frames
 * and compare those lines. In manual mode a test supplies the outcomes through the deliver calls,
 * while in automatic mode the simulator completes requests by itself after some frames. Events are
 * handed out while a frame runs, so a test has to call frames before it looks at `received`.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/AdNames.h"
#include "core/EngineHost.h"
#include "harness/Services.h"
#include "harness/SimulatedAdSdk.h"

namespace {

using core::AdEvent;
using core::AdFormat;

class AdSdkFixture : public ::testing::Test {
protected:
    // Has to come first in a test, since `sdk` is null until then. In automatic mode a failRate of
    // 0 lets loads succeed and 1 fails them all.
    void startSdk(bool automatic, double failRate = 0) {
        core::ServiceOptions options;
        options.adsAutomatic = automatic;
        options.adsFailRate = failRate;
        core::installServices(engine, std::move(options));
        sdk = core::SimulatedAdSdk::find(engine);
        ASSERT_NE(sdk, nullptr);
        sdk->subscribeInitialised([this](const core::AdSdkConfiguration&) { received.push_back("initialised"); });
        for (AdFormat f : core::kAdFormats)
            for (AdEvent e : {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::DisplayFailed, AdEvent::Displayed,
                              AdEvent::Clicked, AdEvent::Hidden, AdEvent::ReceivedReward, AdEvent::RevenuePaid})
                sdk->subscribe(f, e, [this](const core::AdEventArgs& a) {
                    // The line is built from what the event reports, not from the f and e it was
                    // subscribed under, so a wrongly routed event would show. A failed load reads
                    // "interstitial load-failed NO_FILL"; without an error code the line ends
                    // after the event name.
                    std::string line = std::string(core::adFormatName(a.format)) + " " + core::adEventName(a.event);
                    if (!a.error.code.empty()) line += " " + a.error.code;
                    received.push_back(line);
                });
    }
    // With the default step 60 frames are one second, so the counts in the tests are seconds times
    // 60.
    void frames(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    core::EngineHost engine;
    core::SimulatedAdSdk* sdk = nullptr;
    // Kept in order of arrival, which the vector comparisons rely on.
    std::vector<std::string> received;
};

TEST_F(AdSdkFixture, ManualModeDeliversExactlyTheAskedEventsInTheNextFrame) {
    startSdk(false);
    sdk->setSdkKey("key");
    sdk->initialise();
    sdk->load(AdFormat::Interstitial, "unit-i");
    sdk->load(AdFormat::Interstitial, "unit-i");
    sdk->load(AdFormat::Rewarded, "unit-r");
    sdk->createBanner("unit-b", core::AdViewPosition::BottomCenter);
    frames(600);
    EXPECT_TRUE(received.empty());  // nothing completes by itself

    sdk->deliverInitialised();
    sdk->deliver(AdFormat::Interstitial, AdEvent::LoadFailed, "NO_FILL");
    sdk->deliver(AdFormat::Rewarded, AdEvent::Loaded);
    EXPECT_TRUE(received.empty());  // never inside a call
    frames(1);
    EXPECT_EQ(received,
              (std::vector<std::string>{"initialised", "interstitial load-failed NO_FILL", "rewarded loaded"}));
    frames(60);
    // Another second brings no repeats: an outcome is delivered once.
    EXPECT_EQ(received.size(), 3u);

    // Both load calls count, although they name the same unit and only one outcome was delivered.
    EXPECT_EQ(sdk->loadRequests(AdFormat::Interstitial), 2);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), 1);
    // Creating a banner is itself a load request; no MRec was created, so its count stays 0.
    EXPECT_EQ(sdk->loadRequests(AdFormat::Banner), 1);
    EXPECT_EQ(sdk->loadRequests(AdFormat::MRec), 0);
}

TEST_F(AdSdkFixture, ReadyFromLoadedUntilShownAndANotReadyShowDoesNothing) {
    startSdk(false);
    sdk->show(AdFormat::Interstitial, "unit-i");
    frames(5);
    // The attempt is counted even though nothing was ready to be shown.
    EXPECT_EQ(sdk->showRequests(AdFormat::Interstitial), 1);
    EXPECT_FALSE(sdk->showing().has_value());
    EXPECT_TRUE(received.empty());

    sdk->deliver(AdFormat::Interstitial, AdEvent::Loaded);
    EXPECT_FALSE(sdk->isReady(AdFormat::Interstitial, "unit-i"));  // not before the event arrives
    frames(1);
    EXPECT_TRUE(sdk->isReady(AdFormat::Interstitial, "unit-i"));
    sdk->show(AdFormat::Interstitial, "unit-i");
    // Showing uses up the loaded advert within the call itself, without waiting for a frame.
    EXPECT_FALSE(sdk->isReady(AdFormat::Interstitial, "unit-i"));
    EXPECT_EQ(sdk->showing(), AdFormat::Interstitial);
    frames(5);
    EXPECT_EQ(received, (std::vector<std::string>{"interstitial loaded"}));  // manual: no displayed by itself
    EXPECT_EQ(sdk->showRequests(AdFormat::Interstitial), 2);
}

TEST_F(AdSdkFixture, AutomaticModeWithFailureRateOneFailsEveryLoad) {
    startSdk(true, 1);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial})
        sdk->load(f, "unit");
    // Banners and MRecs have no load call here; creating them starts their load.
    sdk->createBanner("unit-b", core::AdViewPosition::BottomCenter);
    sdk->createMRec("unit-m", core::AdViewPosition::BottomCenter);
    frames(90);
    EXPECT_EQ(received, (std::vector<std::string>{"interstitial load-failed NO_FILL", "rewarded load-failed NO_FILL",
                                                  "rewarded-interstitial load-failed NO_FILL",
                                                  "banner load-failed NO_FILL", "mrec load-failed NO_FILL"}));
    for (AdFormat f : core::kAdFormats) EXPECT_FALSE(sdk->ready(f));
}

TEST_F(AdSdkFixture, AutomaticRewardedVideoRunsItsCountdownUntilClosed) {
    startSdk(true);
    sdk->initialise();
    sdk->load(AdFormat::Rewarded, "unit-r");
    // After half a second only the initialisation has completed. The load needs about a second,
    // which the 31 further frames (61 in all) get past.
    frames(30);
    EXPECT_EQ(received, (std::vector<std::string>{"initialised"}));
    frames(31);
    ASSERT_TRUE(sdk->isReady(AdFormat::Rewarded, "unit-r"));

    // Emptied so that the final count covers the show alone: displayed, revenue, reward and hidden
    // make 4.
    received.clear();
    engine.setTimeScale(0);  // the game freezes; the advert's clock does not
    sdk->show(AdFormat::Rewarded, "unit-r");
    frames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"rewarded displayed", "rewarded revenue"}));
    // Five seconds of frames at time scale 0: the reward can only come if the countdown runs on
    // unscaled time.
    frames(60 * 5);
    EXPECT_EQ(received.back(), "rewarded reward");
    EXPECT_TRUE(sdk->rewardGranted());
    EXPECT_EQ(sdk->showing(), AdFormat::Rewarded);  // stays up until the player closes it
    sdk->closeAdvert();
    frames(1);
    EXPECT_EQ(received.back(), "rewarded hidden");
    EXPECT_FALSE(sdk->showing().has_value());
    EXPECT_EQ(received.size(), 4u);
}

TEST_F(AdSdkFixture, BannerShowsOnceCreatedAndLoadedWhicheverComesFirst) {
    startSdk(true);
    // The wish to show is remembered, so the banner appears by itself once it has been created and
    // loaded.
    sdk->showBanner("unit-b");  // before the banner exists
    EXPECT_FALSE(sdk->bannerVisible());
    sdk->createBanner("unit-b", core::AdViewPosition::BottomCenter);
    sdk->setBannerBackgroundColor("unit-b", {0, 0, 0, 1});
    frames(61);
    EXPECT_TRUE(sdk->bannerVisible());
    sdk->hideBanner("unit-b");
    // Hiding works at once, with no frame in between.
    EXPECT_FALSE(sdk->bannerVisible());
}

TEST_F(AdSdkFixture, BannerSpaceIsKeptFromTheRequestUnlessTheLoadFails) {
    startSdk(false);
    EXPECT_EQ(sdk->bannerHeight(), 0) << "not asked to show";
    sdk->showBanner("unit-b");
    const float kept = core::SimulatedAdSdk::kBannerHeight;
    EXPECT_EQ(sdk->bannerHeight(), kept) << "asked before the SDK made it: the layout keeps its place";
    sdk->createBanner("unit-b", core::AdViewPosition::BottomCenter);
    EXPECT_EQ(sdk->bannerHeight(), kept) << "loading";
    EXPECT_FALSE(sdk->bannerVisible());
    sdk->deliver(AdFormat::Banner, AdEvent::LoadFailed, "no-fill");
    frames(1);
    // A failed load gives the space back to the layout, even though the banner is still asked for.
    EXPECT_EQ(sdk->bannerHeight(), 0);
}

TEST_F(AdSdkFixture, PressesJustAfterAnAdvertClosesAreItsOwn) {
    startSdk(false);
    sdk->load(AdFormat::Interstitial, "unit");
    sdk->deliver(AdFormat::Interstitial, AdEvent::Loaded);
    frames(1);
    EXPECT_FALSE(sdk->justClosed());
    sdk->show(AdFormat::Interstitial, "unit");
    sdk->closeAdvert();
    frames(1);
    EXPECT_TRUE(sdk->justClosed());
    // kPressGuard is in seconds. The int() cuts off a part of a frame, and the two extra frames
    // carry the clock past the end of the guard.
    frames(int(core::SimulatedAdSdk::kPressGuard * 60) + 2);
    EXPECT_FALSE(sdk->justClosed());
}

TEST_F(AdSdkFixture, SwitchingToManualDropsPendingCompletions) {
    startSdk(true);
    sdk->load(AdFormat::Interstitial, "unit-i");
    // The load was requested in automatic mode, so its completion was already pending. Two seconds
    // of frames would have been ample for it to arrive.
    sdk->setAutomatic(false);
    frames(120);
    EXPECT_TRUE(received.empty());
    sdk->setAutomatic(true);  // the outstanding load completes again
    frames(61);
    EXPECT_EQ(received, (std::vector<std::string>{"interstitial loaded"}));
}

}  // namespace
