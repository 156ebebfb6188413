/*
 * Runs the shared button poll from the start and, on a click, requests the video and moves on
 * through the scene's "UiManager", reached by name so that no game header is needed.
 */
#include "shell/SandwichStack/SkipLevelOnVideo.h"

#include "core/Registration.h"

#include "shell/SceneCalls.h"
#include "shell/SkipLevelSteps.h"

namespace SandwichStack {

void SkipLevelOnVideo::onStarted() { startSequence(CheckIfAdAvailable(), "CheckIfAdAvailable"); }

// The poll gets the fields by reference, so clearing gameStart later reaches the running sequence.
core::Sequence SkipLevelOnVideo::CheckIfAdAvailable() { return shell::pollSkipButton(gameStart, skipButton); }

void SkipLevelOnVideo::WatchVideoToSkipLevel() {
    // Without a ready video the click leaves the level as it is.
    if (!shell::requestSkipVideo()) return;
    // The level counts as skipped once the video is requested; nobody waits for its end.
    shell::callFirstInScene("UiManager", "nextlvl");
}

void SkipLevelOnVideo::describe(core::TypeBuilder<SkipLevelOnVideo>& t) {
    t.field("skipButton", &SkipLevelOnVideo::skipButton)
        .field("gameStart", &SkipLevelOnVideo::gameStart)
        .op("WatchVideoToSkipLevel", &SkipLevelOnVideo::WatchVideoToSkipLevel);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::SkipLevelOnVideo, "SandwichStack.SkipLevelOnVideo");
