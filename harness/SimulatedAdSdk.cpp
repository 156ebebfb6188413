/*
 * Stands in for an ad network: the game's calls update a record per format, and results come back
 * as queued events. In automatic mode initialise and the loads set timers, which beginFrame turns
 * into events once due; in manual mode no timer is set and events enter through the control calls.
 * beginFrame then hands the queue to dispatch, which updates the record first and calls the
 * subscribed handlers after. All times are unscaled engine seconds, so a frozen game does not
 * stall an advert.
 */
#include "harness/SimulatedAdSdk.h"

#include <algorithm>

#include "core/AdNames.h"
#include "core/Log.h"

namespace core {

// now() reads engine_, which works in this list because engine_ is declared, and so initialised,
// before sessionStart_.
SimulatedAdSdk::SimulatedAdSdk(Engine& engine, bool automatic, double failRate)
    : engine_(engine), automatic_(automatic), failRate_(std::clamp(failRate, 0.0, 1.0)), sessionStart_(now()) {}

// The cast gives null both when no ad SDK is installed and when the installed one is another
// implementation.
SimulatedAdSdk* SimulatedAdSdk::find(Engine& engine) {
    return dynamic_cast<SimulatedAdSdk*>(engine.findService<AdSdk>());
}

double SimulatedAdSdk::now() const { return engine_.time().unscaled; }

// Const queries use this instead of state(), whose operator[] would insert an empty record for a
// format nobody has asked about.
const SimulatedAdSdk::FormatState* SimulatedAdSdk::stateOrNull(AdFormat f) const {
    auto it = formats_.find(f);
    return it == formats_.end() ? nullptr : &it->second;
}

// ---- the SDK's calls ---------------------------------------------------------

void SimulatedAdSdk::subscribeInitialised(AdInitialisedHandler handler) {
    initialisedHandlers_.push_back(std::move(handler));
}

// The key is only checked for presence: a simulation has no account to send it to.
void SimulatedAdSdk::setSdkKey(const std::string& key) { sdkKeySet_ = !key.empty(); }

// The request is remembered in manual mode too, so that setAutomatic can start it later. The
// format in the timer is a filler: beginFrame tests the initialised flag first and does not read
// it.
void SimulatedAdSdk::initialise() {
    initialiseRequested_ = true;
    if (automatic_) timers_.push_back({now() + kInitialiseDelay, AdFormat::Interstitial, true});
}

void SimulatedAdSdk::subscribe(AdFormat format, AdEvent event, AdEventHandler handler) {
    state(format).handlers.emplace_back(event, std::move(handler));
}

// An advert that is already ready stays so while this load is pending; the Loaded or LoadFailed
// event settles it. loadPending is set in both modes, since setAutomatic looks for it when it
// restarts outstanding loads.
void SimulatedAdSdk::load(AdFormat format, const std::string& adUnitId) {
    FormatState& s = state(format);
    s.adUnitId = adUnitId;
    ++s.loads;
    s.loadPending = true;
    if (automatic_) scheduleLoad(format);
}

bool SimulatedAdSdk::isReady(AdFormat format, const std::string&) { return ready(format) && !pacedOut(format); }

// Until the first interstitial closes, the wait counts from the session start. With a pacing of 30
// and a close at 100, the format is paced out up to 130 and free again at exactly 130. Other
// formats are not paced.
bool SimulatedAdSdk::pacedOut(AdFormat format) const {
    return format == AdFormat::Interstitial &&
           now() < lastInterstitialClosed_.value_or(sessionStart_) + interstitialPacing_;
}

// Opens the advert at once by setting showing_, while the game hears of it through events
// delivered by beginFrame. Clearing ready here makes each loaded advert good for one show.
void SimulatedAdSdk::show(AdFormat format, const std::string& adUnitId) {
    FormatState& s = state(format);
    ++s.shows;
    // The request has been counted by now, so showRequests includes shows that are refused here.
    if (!s.ready || pacedOut(format) || !isFullScreen(format)) return;
    s.adUnitId = adUnitId;
    s.ready = false;
    showing_ = format;
    rewardGranted_ = false;
    // beginFrame counts down only from above zero, so the 0 means an interstitial has no reward
    // pending.
    rewardCountdown_ = format == AdFormat::Interstitial ? 0 : kRewardCountdown;
    if (automatic_) {
        queue(format, AdEvent::Displayed);
        queue(format, AdEvent::RevenuePaid);
    }
}

void SimulatedAdSdk::createBanner(const std::string& adUnitId, AdViewPosition) {
    FormatState& s = state(AdFormat::Banner);
    s.adUnitId = adUnitId;
    s.created = true;
    ++s.loads;  // creating a banner view starts its load
    s.loadPending = true;
    if (automatic_) scheduleLoad(AdFormat::Banner);
}

void SimulatedAdSdk::setBannerBackgroundColor(const std::string&, Color color) { bannerBackground_ = color; }

// Only a wish is recorded, so this may come before createBanner or before the load ends;
// bannerVisible combines it with the other two conditions.
void SimulatedAdSdk::showBanner(const std::string&) {
    ++state(AdFormat::Banner).shows;
    bannerShowRequested_ = true;
}

void SimulatedAdSdk::hideBanner(const std::string&) { bannerShowRequested_ = false; }

void SimulatedAdSdk::createMRec(const std::string& adUnitId, AdViewPosition) {
    FormatState& s = state(AdFormat::MRec);
    s.adUnitId = adUnitId;
    s.created = true;
    ++s.loads;
    s.loadPending = true;
    if (automatic_) scheduleLoad(AdFormat::MRec);
}

// ---- control and state ------------------------------------------------------

void SimulatedAdSdk::setAutomatic(bool automatic) {
    if (automatic == automatic_) return;
    automatic_ = automatic;
    // Dropping timers leaves loadPending set, which is how the loop below finds the loads to
    // restart. They get the full delay from now, not what was left of the old one. Events already
    // queued are still delivered.
    timers_.clear();
    if (!automatic_) return;
    if (initialiseRequested_ && !initialised_)
        timers_.push_back({now() + kInitialiseDelay, AdFormat::Interstitial, true});
    for (auto& [format, s] : formats_)
        if (s.loadPending) scheduleLoad(format);
}

void SimulatedAdSdk::setFailRate(double rate) { failRate_ = std::clamp(rate, 0.0, 1.0); }

void SimulatedAdSdk::deliver(AdFormat format, AdEvent event, const std::string& code) { queue(format, event, code); }

void SimulatedAdSdk::deliverInitialised() {
    Queued q{true, {}};
    queue_.push_back(std::move(q));
}

int SimulatedAdSdk::loadRequests(AdFormat format) const {
    auto* s = stateOrNull(format);
    return s ? s->loads : 0;
}

int SimulatedAdSdk::showRequests(AdFormat format) const {
    auto* s = stateOrNull(format);
    return s ? s->shows : 0;
}

bool SimulatedAdSdk::ready(AdFormat format) const {
    auto* s = stateOrNull(format);
    return s && s->ready;
}

bool SimulatedAdSdk::bannerVisible() const {
    auto* s = stateOrNull(AdFormat::Banner);
    return s && s->created && s->ready && bannerShowRequested_;
}

// Failed means that the banner was created and its load ended without an advert. No record at all
// counts as not failed, so the banner's height is reserved from the request on, and the layout
// need not jump when the load completes.
bool SimulatedAdSdk::bannerExpected() const {
    auto* s = stateOrNull(AdFormat::Banner);
    bool failed = s && s->created && !s->ready && !s->loadPending;
    return bannerShowRequested_ && !failed;
}

// showing_ stays set until beginFrame dispatches the Hidden event, so the advert still counts as
// showing for the rest of this frame.
void SimulatedAdSdk::closeAdvert() {
    if (showing_) queue(*showing_, AdEvent::Hidden);
}

void SimulatedAdSdk::clickAdvert() {
    if (showing_) queue(*showing_, AdEvent::Clicked);
}

// ---- delivery ------------------------------------------------------------------

void SimulatedAdSdk::scheduleLoad(AdFormat format) { timers_.push_back({now() + kLoadDelay, format, false}); }

// The unit id is copied at queueing time, so a later load with another id does not alter events
// already waiting. Only RevenuePaid carries a non-zero revenue, and an empty code leaves the error
// message empty.
void SimulatedAdSdk::queue(AdFormat format, AdEvent event, const std::string& code) {
    Queued q{false, {}};
    q.args.format = format;
    q.args.event = event;
    q.args.adUnitId = state(format).adUnitId;
    q.args.info = {q.args.adUnitId, "Simulated", event == AdEvent::RevenuePaid ? 0.001 : 0.0};
    q.args.error = {code, code.empty() ? "" : "simulated " + code};
    if (event == AdEvent::ReceivedReward) q.args.reward = {"reward", 1};
    queue_.push_back(std::move(q));
}

// Runs for events from timers and from scenarios alike, so a delivered Displayed opens a
// full-screen advert even if show() was never called.
void SimulatedAdSdk::applyToState(const AdEventArgs& args) {
    FormatState& s = state(args.format);
    switch (args.event) {
        case AdEvent::Loaded:
            s.ready = true;
            s.loadPending = false;
            break;
        case AdEvent::LoadFailed:
            s.ready = false;
            s.loadPending = false;
            break;
        case AdEvent::Displayed:
            if (isFullScreen(args.format)) showing_ = args.format;
            break;
        case AdEvent::DisplayFailed:
        case AdEvent::Hidden:
            // DisplayFailed shares this case but sets neither time: an advert that never appeared
            // starts no pacing and no press guard.
            if (args.event == AdEvent::Hidden && args.format == AdFormat::Interstitial) lastInterstitialClosed_ = now();
            if (args.event == AdEvent::Hidden) lastClosed_ = now();
            // An event for another format must not close the advert on screen.
            if (showing_ == args.format) {
                showing_.reset();
                rewardCountdown_ = 0;
            }
            break;
        case AdEvent::ReceivedReward:
            rewardGranted_ = true;
            // Stops the countdown when a scenario delivers the reward early, so beginFrame does
            // not grant a second one.
            rewardCountdown_ = 0;
            break;
        case AdEvent::Clicked:
        case AdEvent::RevenuePaid: break;
    }
}

void SimulatedAdSdk::dispatch(const Queued& q) {
    // Handlers may subscribe more handlers while we deliver; deliver to a copy.
    auto guard = [&](const auto& call) {
        // A standard exception from one handler is logged, and the handlers after it still get the
        // event.
        try {
            call();
        } catch (const std::exception& e) {
            log::error(std::string("ad SDK event handler failed: ") + e.what());
        }
    };
    if (deliveryListener_) deliveryListener_(q.initialised, q.args);
    if (q.initialised) {
        initialised_ = true;
        auto handlers = initialisedHandlers_;
        for (auto& h : handlers) guard([&] { h(AdSdkConfiguration{}); });
        return;
    }
    // Must come before the handlers: one that reacts to Loaded by asking for readiness or calling
    // show() needs the format marked ready already.
    applyToState(q.args);
    auto handlers = state(q.args.format).handlers;
    for (auto& entry : handlers)
        if (entry.first == q.args.event) guard([&] { entry.second(q.args); });
}

void SimulatedAdSdk::beginFrame() {
    double t = now();
    // Timers come due in the order they were set.
    std::vector<Timed> due;
    // A load requested at 10.0 is due at 11.0 and is taken in the first frame whose time is 11.0
    // or later.
    std::erase_if(timers_, [&](const Timed& timer) {
        if (timer.due > t) return false;
        due.push_back(timer);
        return true;
    });
    // Draws run from 0 up to but not including 1, so a rate of 0 fails no load and a rate of 1
    // fails every load.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (auto& timer : due) {
        if (timer.initialised) {
            deliverInitialised();
        } else if (chance(random_) < failRate_) {
            queue(timer.format, AdEvent::LoadFailed, kLoadFailureCode);
        } else {
            queue(timer.format, AdEvent::Loaded);
        }
    }
    // Counts down by the real frame length: with 0.1 s left, a frame of 0.25 s gives -0.15, which
    // is set to 0 and grants the reward.
    if (automatic_ && showing_ && *showing_ != AdFormat::Interstitial && !rewardGranted_ && rewardCountdown_ > 0) {
        rewardCountdown_ -= engine_.time().unscaledFrame;
        if (rewardCountdown_ <= 0) {
            rewardCountdown_ = 0;
            rewardGranted_ = true;  // granted once, even before the event arrives
            queue(*showing_, AdEvent::ReceivedReward);
        }
    }
    // Events queued by handlers now arrive in the next frame.
    std::size_t n = queue_.size();
    // Due timers have queued their events by now, so a load result reaches its handlers in the
    // frame it comes due.
    for (std::size_t i = 0; i < n && !queue_.empty(); ++i) {
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        dispatch(q);
    }
}

}  // namespace core
