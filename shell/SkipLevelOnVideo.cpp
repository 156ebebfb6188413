#include "shell/SkipLevelOnVideo.h"

#include "shell/AdsManager.h"
#include "shell/SceneCalls.h"

void SkipLevelOnVideo::onStarted() { startSequence(CheckIfAdAvailable(), "CheckIfAdAvailable"); }

core::Sequence SkipLevelOnVideo::CheckIfAdAvailable() {
    co_await core::nextFrame();
    while (gameStart) {
        // Without the advertising service the button keeps whatever state it has.
        if (AdsManager::instance) skipButton->setActive(AdsManager::instance->isRewardedAdAvailable());
        co_await core::wait(1.0f);
    }
    skipButton->setActive(false);
}

void SkipLevelOnVideo::WatchVideoToSkipLevel() {
    if (!AdsManager::instance || !AdsManager::instance->isRewardedAdAvailable()) return;
    AdsManager::instance->ShowRewardedAd();
    // The level counts as skipped once the video is requested; nobody waits for its end.
    shell::callFirstInScene("SandwichStack.UIManager", "Next");
    shell::callFirstInScene("Sandwich.UIManager", "Next");
}

void SkipLevelOnVideo::describe(core::TypeBuilder<SkipLevelOnVideo>& t) {
    t.field("skipButton", &SkipLevelOnVideo::skipButton)
        .field("gameStart", &SkipLevelOnVideo::gameStart)
        .op("WatchVideoToSkipLevel", &SkipLevelOnVideo::WatchVideoToSkipLevel);
}

SNACKBOX_REGISTER(SkipLevelOnVideo, "SkipLevelOnVideo");
