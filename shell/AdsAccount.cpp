/*
 * Builds the account by laying environment values over a set of starting values. fromEnvironment
 * gives std::getenv to read as its lookup, and read calls override once per value, which replaces
 * it only if the text passes its form check. Passing the lookup in lets read work from another
 * source.
 */
#include "shell/AdsAccount.h"

#include <algorithm>
#include <cstdlib>

#include "core/Game.h"

namespace {

void override(const AdsAccount::Lookup& lookup, const char* variable, bool (*valid)(const std::string&),
              const char* form, std::string& value) {
    const char* given = lookup(variable);
    // Unset and empty variables are treated alike: the value stays and no error is logged.
    if (!given || !*given) return;
    // Copied at once, because later environment calls may overwrite the buffer getenv returns.
    std::string text = given;
    if (!valid(text)) {
        core::log::error(std::string(variable) + " is not " + form + "; using the placeholder");
        return;
    }
    value = std::move(text);
}

}  // namespace

AdsAccount AdsAccount::placeholders() {
    AdsAccount a;
    // The prefix has 20 characters, so 66 zeros make up the 86 that isSdkKey asks for.
    a.sdkKey = "placeholder_sdk_key-" + std::string(66, '0');
    a.bannerAdUnitId = "0000000000000001";
    a.interstitialAdUnitId = "0000000000000002";
    a.rewardedAdUnitId = "0000000000000003";
    a.rewardedInterstitialAdUnitId = "ENTER_REWARDED_INTERSTITIAL_AD_UNIT_ID_HERE";
    a.mrecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    return a;
}

AdsAccount AdsAccount::read(const Lookup& lookup) {
    AdsAccount a = placeholders();
    const char* keyForm = "an SDK key (86 letters, digits, '-' or '_')";
    const char* idForm = "an ad unit identifier (16 lowercase hexadecimal digits)";
    override(lookup, kSdkKeyVariable, &isSdkKey, keyForm, a.sdkKey);
    override(lookup, kBannerVariable, &isAdUnitId, idForm, a.bannerAdUnitId);
    override(lookup, kInterstitialVariable, &isAdUnitId, idForm, a.interstitialAdUnitId);
    override(lookup, kRewardedVariable, &isAdUnitId, idForm, a.rewardedAdUnitId);
    override(lookup, kRewardedInterstitialVariable, &isAdUnitId, idForm, a.rewardedInterstitialAdUnitId);
    override(lookup, kMRecVariable, &isAdUnitId, idForm, a.mrecAdUnitId);
    return a;
}

AdsAccount AdsAccount::fromEnvironment() {
    return read([](const char* variable) { return std::getenv(variable); });
}

bool AdsAccount::isSdkKey(const std::string& s) {
    // all_of is true for an empty string, so the length test is what rejects it.
    return s.size() == 86 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

// Uppercase is refused: "00000000000000ab" passes, "00000000000000AB" does not.
bool AdsAccount::isAdUnitId(const std::string& s) {
    return s.size() == 16 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
