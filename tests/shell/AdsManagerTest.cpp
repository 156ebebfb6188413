#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/AdNames.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "shell/AdsAccount.h"
#include "shell/AdsManager.h"

namespace {

using core::AdEvent;
using core::AdFormat;

// Records every call the manager makes, in order, and delivers events on request.
class RecordingSdk : public core::AdSdk {
public:
    std::vector<std::string> calls;
    // Holds the ad unit passed with each recorded call. Calls without a unit, such as initialise,
    // add nothing here, so its indexes do not match those of calls.
    std::vector<std::string> adUnitsSeen;
    std::string sdkKey;

    void subscribeInitialised(core::AdInitialisedHandler h) override {
        calls.push_back("subscribeInitialised");
        initialised_.push_back(std::move(h));
    }
    void setSdkKey(const std::string& key) override {
        calls.push_back("setSdkKey");
        sdkKey = key;
    }
    void initialise() override { calls.push_back("initialise"); }
    void subscribe(AdFormat f, AdEvent e, core::AdEventHandler h) override {
        calls.push_back(std::string("subscribe ") + core::adFormatName(f) + " " + core::adEventName(e));
        handlers_[{f, e}].push_back(std::move(h));
    }
    void load(AdFormat f, const std::string& unit) override { record("load", f, unit); }
    // The question itself is recorded, so tests can see that readiness was asked before a show. A
    // format missing from ready is inserted as false, which makes "not ready" the default.
    bool isReady(AdFormat f, const std::string& unit) override {
        record("isReady", f, unit);
        return ready[f];
    }
    void show(AdFormat f, const std::string& unit) override { record("show", f, unit); }
    void createBanner(const std::string& unit, core::AdViewPosition) override {
        record("createBanner", AdFormat::Banner, unit);
    }
    void setBannerBackgroundColor(const std::string& unit, core::Color c) override {
        record("setBannerBackgroundColor", AdFormat::Banner, unit);
        background = c;
    }
    void showBanner(const std::string& unit) override { record("showBanner", AdFormat::Banner, unit); }
    void hideBanner(const std::string& unit) override { record("hideBanner", AdFormat::Banner, unit); }
    void createMRec(const std::string& unit, core::AdViewPosition) override {
        record("createMRec", AdFormat::MRec, unit);
    }

    // Stands for the SDK reporting that it is up. Nothing calls it by itself, not even
    // initialise().
    void fireInitialised() {
        for (auto& h : initialised_) h({});
    }
    // Runs the handlers stored for this format and event in the order they subscribed; a pair with
    // none does nothing. A handler must not subscribe to the same pair meanwhile, as growing the
    // vector would break the loop.
    void fire(AdFormat f, AdEvent e, const std::string& code = "") {
        core::AdEventArgs args{f, e, {}, {}, {code, ""}, {}};
        for (auto& h : handlers_[{f, e}]) h(args);
    }

    std::map<AdFormat, bool> ready;
    core::Color background{1, 1, 1, 1};

private:
    // Keeps the unit out of the call text, so the expected lists can name formats alone and hold
    // for any configured account.
    void record(const char* what, AdFormat f, const std::string& unit) {
        calls.push_back(std::string(what) + " " + core::adFormatName(f));
        adUnitsSeen.push_back(unit);
    }
    std::vector<core::AdInitialisedHandler> initialised_;
    std::map<std::pair<AdFormat, AdEvent>, std::vector<core::AdEventHandler>> handlers_;
};

// Keeps whole log lines, level included, from construction to destruction. As the sink captures
// this, the object must not be copied or moved.
struct LogCapture {
    std::vector<core::LogLine> lines;
    int id;
    LogCapture() : id(core::log::attachSink([this](const core::LogLine& l) { lines.push_back(l); })) {}
    ~LogCapture() { core::log::detachSink(id); }
};

struct AdsFixture : ::testing::Test {
    core::EngineHost engine;
    // The engine owns the fake; this reference stays valid as long as the engine does. It is
    // registered while the fixture is built, before start() can create a manager that needs it.
    RecordingSdk& sdk = static_cast<RecordingSdk&>(engine.addService<core::AdSdk>(std::make_unique<RecordingSdk>()));
    AdsManager& start() {
        auto& ads = engine.createObject("AdsManager").addComponent<AdsManager>();
        // The frame lets the manager's start-up run, so its first SDK calls are recorded when
        // start() returns.
        engine.runFrame(1.0f / 60);
        return ads;
    }
};

// Builds the expected subscribe lines for one format, in the order given.
std::vector<std::string> subscriptions(const char* format, std::initializer_list<const char*> events) {
    std::vector<std::string> out;
    for (auto* e : events) out.push_back(std::string("subscribe ") + format + " " + e);
    return out;
}

}  // namespace

TEST_F(AdsFixture, StartAndInitialisationCallTheSdkInTheirOrder) {
    start();
    // Before the SDK reports that it is up, the manager has already asked for the banner to be
    // shown, though createBanner comes later.
    EXPECT_EQ(sdk.calls,
              (std::vector<std::string>{"subscribeInitialised", "setSdkKey", "initialise", "showBanner banner"}));
    sdk.calls.clear();
    sdk.fireInitialised();

    std::vector<std::string> expected;
    auto add = [&](std::vector<std::string> part) { expected.insert(expected.end(), part.begin(), part.end()); };
    // The order is part of the check: a format's handlers are all in place before its first load
    // or create call, so an early event would find them. The banner and the MRec are created and
    // have no load call.
    add(subscriptions("interstitial", {"loaded", "load-failed", "display-failed", "hidden", "revenue"}));
    add({"load interstitial"});
    add(subscriptions("rewarded", {"loaded", "load-failed", "display-failed", "displayed", "clicked", "hidden",
                                   "reward", "revenue"}));
    add({"load rewarded"});
    add(subscriptions("rewarded-interstitial", {"loaded", "load-failed", "display-failed", "displayed", "clicked",
                                                "hidden", "reward", "revenue"}));
    add({"load rewarded-interstitial"});
    add(subscriptions("banner", {"loaded", "load-failed", "clicked", "revenue"}));
    add({"createBanner banner", "setBannerBackgroundColor banner"});
    add(subscriptions("mrec", {"loaded", "load-failed", "clicked", "revenue"}));
    add({"createMRec mrec"});
    EXPECT_EQ(sdk.calls, expected);
    // White is the fake's starting colour, so red 0 with alpha 1 shows that the manager really
    // passed a colour.
    EXPECT_EQ(sdk.background.r, 0);
    EXPECT_EQ(sdk.background.a, 1);
}

TEST_F(AdsFixture, ShowAsksReadinessAndShowsOnlyWhatIsReady) {
    auto& ads = start();
    sdk.fireInitialised();
    sdk.calls.clear();
    ads.ShowInterstitial();
    ads.ShowRewardedAd();
    // With nothing ready, each request stops after its question, and no show call follows.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"isReady interstitial", "isReady rewarded"}));
    sdk.calls.clear();
    sdk.ready[AdFormat::Interstitial] = true;
    sdk.ready[AdFormat::Rewarded] = true;
    ads.ShowInterstitial();
    ads.ShowRewardedAd();
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"isReady interstitial", "show interstitial", "isReady rewarded",
                                                   "show rewarded"}));
}

TEST_F(AdsFixture, ASecondManagerRemovesItselfWithoutTouchingTheSdk) {
    auto& first = start();
    sdk.calls.clear();
    engine.createObject("AdsManager2").addComponent<AdsManager>();
    // The second manager needs a frame to notice the first and be removed, object included. The
    // instance must still point to the first.
    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(engine.findPath("AdsManager2"), nullptr);
    EXPECT_EQ(AdsManager::instance.getOrNull(), &first);
}

TEST_F(AdsFixture, HandlersOfADestroyedManagerDoNothing) {
    auto& ads = start();
    sdk.fireInitialised();
    // The fake has no way to unsubscribe, so its handlers outlive the manager and must cope with
    // its absence when fired.
    engine.destroy(ads.gameObject());
    engine.runFrame(1.0f / 60);
    // Attached after the destruction, so a line found here can come just from the events fired
    // below.
    LogCapture log;
    sdk.fire(AdFormat::Interstitial, AdEvent::Loaded);
    sdk.fire(AdFormat::Rewarded, AdEvent::Displayed);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(engine.timeScale(), 1);
}

TEST(AdsManagerRetry, DelayDoublesFromTwoAndStopsAtSixtyFour) {
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    // The delay is 2 to the power of the attempt, with the power held at 6: attempt 5 gives 32,
    // attempt 6 gives 64 and attempt 8 still 64.
    for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_EQ(AdsManager::retryDelay(attempt), expected[attempt - 1]);
}

// The account comes from the environment and never reaches the log.
TEST_F(AdsFixture, ConfiguredAccountIsUsedAndNeverLogged) {
    // 2 + 80 + 4 = 86 characters, the length the key check accepts, with a dash and an underscore
    // among them.
    const std::string key = "Kk" + std::string(80, 'q') + "-_9Z";
    const std::map<std::string, std::string> env = {{AdsAccount::kSdkKeyVariable, key},
                                                    {AdsAccount::kBannerVariable, "aaaaaaaaaaaaaaa1"},
                                                    {AdsAccount::kInterstitialVariable, "bbbbbbbbbbbbbbb2"},
                                                    {AdsAccount::kRewardedVariable, "ccccccccccccccc3"}};
    // The variables must be set before start() creates the manager, or the placeholders could be
    // in use instead.
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    // Capturing begins before the manager exists, so its start-up lines are searched for the
    // values too.
    LogCapture log;
    auto& ads = start();
    sdk.fireInitialised();
    sdk.ready[AdFormat::Interstitial] = sdk.ready[AdFormat::Rewarded] = true;
    ads.ShowInterstitial();
    ads.ShowRewardedAd();
    // Goes through all formats with eight events each, giving the handlers that take an error code
    // one to log. Pairs without a handler are harmless.
    for (auto f : core::kAdFormats)
        for (auto e : {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::DisplayFailed, AdEvent::Displayed,
                       AdEvent::Clicked, AdEvent::Hidden, AdEvent::ReceivedReward, AdEvent::RevenuePaid})
            sdk.fire(f, e, "NO_FILL");
    // Cleared before the ASSERT below, which could otherwise leave the test early and pass the
    // variables on to later ones.
    for (auto& [k, v] : env) unsetenv(k.c_str());

    EXPECT_EQ(sdk.sdkKey, key);
    for (auto& unit : {"aaaaaaaaaaaaaaa1", "bbbbbbbbbbbbbbb2", "ccccccccccccccc3"})
        EXPECT_NE(std::find(sdk.adUnitsSeen.begin(), sdk.adUnitsSeen.end(), unit), sdk.adUnitsSeen.end()) << unit;
    // A nearly empty log would pass the search for secrets without proving anything, so a fair
    // number of lines is required first.
    ASSERT_GT(log.lines.size(), 20u);
    for (auto& line : log.lines) {
        EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
        for (auto& [k, v] : env) EXPECT_EQ(line.message.find(v), std::string::npos) << line.message;
    }
}

TEST(AdsAccountTest, PlaceholdersHaveTheAccountsForms) {
    auto a = AdsAccount::placeholders();
    EXPECT_TRUE(AdsAccount::isSdkKey(a.sdkKey));
    for (auto* id : {&a.bannerAdUnitId, &a.interstitialAdUnitId, &a.rewardedAdUnitId})
        EXPECT_TRUE(AdsAccount::isAdUnitId(*id));
    // These two placeholders do not have the form of an ad unit id, unlike the three above.
    EXPECT_FALSE(AdsAccount::isAdUnitId(a.rewardedInterstitialAdUnitId));
    EXPECT_FALSE(AdsAccount::isAdUnitId(a.mrecAdUnitId));
}

TEST(AdsAccountTest, ValuesOfTheWrongFormKeepThePlaceholderAndNameOnlyTheVariable) {
    struct Case {
        const char* variable;
        // A pointer to member lets one loop compare whichever field the variable fills.
        std::string AdsAccount::*field;
        std::string value;
        bool accepted;
    };
    // An ad unit id takes 16 lower-case hex digits and a key 86 characters. The refused keys miss
    // in different ways: 85 + 1 has the right length but a wrong character, while 87 is one too
    // long.
    const Case cases[] = {
        {AdsAccount::kBannerVariable, &AdsAccount::bannerAdUnitId, "0123456789abcdef", true},
        {AdsAccount::kBannerVariable, &AdsAccount::bannerAdUnitId, "0123456789ABCDEF", false},  // upper case
        {AdsAccount::kBannerVariable, &AdsAccount::bannerAdUnitId, "0123456789abcde", false},   // 15 digits
        {AdsAccount::kMRecVariable, &AdsAccount::mrecAdUnitId, "fedcba9876543210", true},
        {AdsAccount::kSdkKeyVariable, &AdsAccount::sdkKey, std::string(86, 'x'), true},
        {AdsAccount::kSdkKeyVariable, &AdsAccount::sdkKey, std::string(85, 'x') + "!", false},
        {AdsAccount::kSdkKeyVariable, &AdsAccount::sdkKey, std::string(87, 'x'), false},
    };
    const auto placeholders = AdsAccount::placeholders();
    for (const auto& c : cases) {
        LogCapture log;
        auto a =
            AdsAccount::read([&](const char* v) { return std::string(v) == c.variable ? c.value.c_str() : nullptr; });
        if (c.accepted) {
            EXPECT_EQ(a.*c.field, c.value) << c.variable;
            EXPECT_TRUE(log.lines.empty());
        } else {
            // A refused value leaves the placeholder in place and logs one error. That line names
            // the variable so the user can find it, but not the value, which may be a mistyped
            // secret.
            EXPECT_EQ(a.*c.field, placeholders.*c.field) << c.value;
            ASSERT_EQ(log.lines.size(), 1u) << c.value;
            EXPECT_EQ(log.lines[0].level, core::LogLevel::Error);
            EXPECT_NE(log.lines[0].message.find(c.variable), std::string::npos);
            EXPECT_EQ(log.lines[0].message.find(c.value), std::string::npos);
        }
    }
}
