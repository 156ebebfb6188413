#pragma once
// The advertising account: the SDK key and the ad unit identifiers. They are
// account data, so they are read at start from the environment and never
// compiled in or written to the log; placeholders of the right form stand in
// for what is not configured.
#include <functional>
#include <string>

struct AdsAccount {
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string rewardedInterstitialAdUnitId;
    std::string mrecAdUnitId;

    // Environment variables, one per value.
    static constexpr const char* kSdkKeyVariable = "SNACKBOX_ADS_SDK_KEY";
    static constexpr const char* kBannerVariable = "SNACKBOX_ADS_BANNER_ID";
    static constexpr const char* kInterstitialVariable = "SNACKBOX_ADS_INTERSTITIAL_ID";
    static constexpr const char* kRewardedVariable = "SNACKBOX_ADS_REWARDED_ID";
    static constexpr const char* kRewardedInterstitialVariable = "SNACKBOX_ADS_REWARDED_INTERSTITIAL_ID";
    static constexpr const char* kMRecVariable = "SNACKBOX_ADS_MREC_ID";

    static AdsAccount placeholders();
    // Each variable that is set and of the right form replaces its
    // placeholder; one of the wrong form is one error line naming the variable
    // and the form expected, and the placeholder stays.
    using Lookup = std::function<const char*(const char* variable)>;
    static AdsAccount read(const Lookup& lookup);
    static AdsAccount fromEnvironment();

    // 86 letters, digits, "-" or "_".
    static bool isSdkKey(const std::string& s);
    // 16 lowercase hexadecimal digits.
    static bool isAdUnitId(const std::string& s);
};
