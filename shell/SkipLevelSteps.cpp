/*
 * Ties the skip-level components to the advertising instance. The poll watches a component's
 * `gameStart`, which setSkipLevelArmed writes, so disarming also ends a running poll. A request
 * tests readiness again, because about a second may have passed since the button was last updated.
 */
#include "shell/SkipLevelSteps.h"

#include "shell/AdsManager.h"
#include "shell/SandwichStack/SkipLevelOnVideo.h"
#include "shell/SkipLevelOnVideo.h"

namespace shell {

core::Sequence pollSkipButton(const bool& gameStart, const core::Ref<core::GameObject>& skipButton) {
    // Waiting a frame lets code that runs in the start frame set `gameStart` before the first
    // check.
    co_await core::nextFrame();
    while (gameStart) {
        // Without the advertising service the button keeps whatever state it has.
        if (AdsManager::instance) skipButton->setActive(AdsManager::instance->isRewardedAdAvailable());
        co_await core::wait(1.0f);
    }
    skipButton->setActive(false);
}

namespace {
template <class Skip>
void setArmed(bool armed) {
    auto* skip = core::engine().findFirst<Skip>();
    if (!skip) return;
    // Only the flag changes: a poll that has already ended is not started again.
    skip->gameStart = armed;
    // Left to the poll, the button could stay up until its next check, about a second later.
    if (!armed && skip->skipButton) skip->skipButton->setActive(false);
}
}  // namespace

void setSkipLevelArmed(bool armed) {
    setArmed<SkipLevelOnVideo>(armed);
    setArmed<SandwichStack::SkipLevelOnVideo>(armed);
}

bool requestSkipVideo() {
    if (!AdsManager::instance || !AdsManager::instance->isRewardedAdAvailable()) return false;
    AdsManager::instance->ShowRewardedAd();
    return true;
}

}  // namespace shell
