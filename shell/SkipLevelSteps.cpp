#include "shell/SkipLevelSteps.h"

#include "shell/AdsManager.h"

namespace shell {

core::Sequence pollSkipButton(const bool& gameStart, const core::Ref<core::GameObject>& skipButton) {
    co_await core::nextFrame();
    while (gameStart) {
        // Without the advertising service the button keeps whatever state it has.
        if (AdsManager::instance) skipButton->setActive(AdsManager::instance->isRewardedAdAvailable());
        co_await core::wait(1.0f);
    }
    skipButton->setActive(false);
}

bool requestSkipVideo() {
    if (!AdsManager::instance || !AdsManager::instance->isRewardedAdAvailable()) return false;
    AdsManager::instance->ShowRewardedAd();
    return true;
}

}  // namespace shell
