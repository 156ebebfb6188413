#include "app/Platform.h"

#include <SDL.h>

#include "app/desktop/SdlUrlOpener.h"

namespace app {

std::unique_ptr<core::UrlOpener> makeUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

// The settings file is on the disk already, and the picture shakes for
// haptics (the window does that itself): nothing to add.
void connectPlayerDevice(core::EngineHost&, const std::string&) {}

void runFrameLoop(std::function<bool()> frame, double frameBudget) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) return;
        double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
    }
}

}  // namespace app
