#pragma once
// Advert formats and events by the names scenarios and recordings write, for
// the simulated SDK and the scenario tools; games work with the enums alone.
#include <optional>
#include <string>

#include "core/AdSdk.h"

namespace core {

// "interstitial", "rewarded", "rewarded-interstitial", "banner", "mrec".
const char* adFormatName(AdFormat format);
std::optional<AdFormat> parseAdFormat(const std::string& name);
bool isFullScreen(AdFormat format);

// "loaded", "load-failed", "display-failed", "displayed", "clicked", "hidden", "reward", "revenue".
const char* adEventName(AdEvent event);
std::optional<AdEvent> parseAdEvent(const std::string& name);

}  // namespace core
