#pragma once
// Where the simulated adverts sit on the screen, and the presses they take.
// Rects follow the screen's scale like the UI does.
#include "core/EngineHost.h"
#include "core/UIRect.h"

namespace core {
class SimulatedAdSdk;
}

namespace app {

struct AdLayout {
    core::ScreenRect screen, card, close, banner;
    static AdLayout current();
};

// A full-screen advert that grants a reward counts down instead of offering a close button.
bool isRewardStyle(const core::SimulatedAdSdk& sdk);
bool isClosable(const core::SimulatedAdSdk& sdk);

// Routes a press at a screen point (pixels, origin bottom-left) to the showing
// advert: the close button closes it, the card clicks it. True when an advert
// took the press, which the game then never sees; so is a press just after an
// advert closed, the second tap of a double tap on its close button.
bool pressAdvert(core::EngineHost& engine, core::Vec2 at);

}  // namespace app
