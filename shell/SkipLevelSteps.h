#pragma once
// What the two skip-level components share: the button poll and the video request.
#include "core/Game.h"

namespace shell {

// One frame after the start, then every second while `gameStart` holds: the
// button shows exactly when a rewarded video is ready. The first check that
// finds `gameStart` false hides it and ends the poll. Both references are the
// owning component's fields, which outlive the sequence.
core::Sequence pollSkipButton(const bool& gameStart, const core::Ref<core::GameObject>& skipButton);

// Arms or disarms the skip-level component the scene carries, of either
// class, so a game need not know which one its scene uses. Disarming also
// hides the button at once: no end panel offers a skip.
void setSkipLevelArmed(bool armed);

// Asks for the rewarded video when one is ready; true when it was asked for.
bool requestSkipVideo();

}  // namespace shell
