/*
 * Turns advert formats and events into their text names and back. Each enum has one table that is
 * searched from the top in both directions, so a single row serves both the name and its parse. A
 * value without a row is named "?", and text that matches no row parses to nullopt.
 */
#include "core/AdNames.h"

namespace core {

namespace {
constexpr std::pair<AdFormat, const char*> kFormatNames[] = {{AdFormat::Interstitial, "interstitial"},
                                                             {AdFormat::Rewarded, "rewarded"},
                                                             {AdFormat::RewardedInterstitial, "rewarded-interstitial"},
                                                             {AdFormat::Banner, "banner"},
                                                             {AdFormat::MRec, "mrec"}};
constexpr std::pair<AdEvent, const char*> kEventNames[] = {{AdEvent::Loaded, "loaded"},
                                                           {AdEvent::LoadFailed, "load-failed"},
                                                           {AdEvent::DisplayFailed, "display-failed"},
                                                           {AdEvent::Displayed, "displayed"},
                                                           {AdEvent::Clicked, "clicked"},
                                                           {AdEvent::Hidden, "hidden"},
                                                           {AdEvent::ReceivedReward, "reward"},
                                                           {AdEvent::RevenuePaid, "revenue"}};
}  // namespace

const char* adFormatName(AdFormat format) {
    for (auto& [f, n] : kFormatNames)
        if (f == format) return n;
    return "?";
}

// The match is exact, case included: "banner" parses, while "Banner" and the "?" from adFormatName
// give nullopt.
std::optional<AdFormat> parseAdFormat(const std::string& name) {
    for (auto& [f, n] : kFormatNames)
        if (name == n) return f;
    return std::nullopt;
}

// Decided by exclusion, so a format added to the enum counts as full-screen until it is named
// here.
bool isFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::MRec; }

const char* adEventName(AdEvent event) {
    for (auto& [e, n] : kEventNames)
        if (e == event) return n;
    return "?";
}

std::optional<AdEvent> parseAdEvent(const std::string& name) {
    for (auto& [e, n] : kEventNames)
        if (name == n) return e;
    return std::nullopt;
}

}  // namespace core
