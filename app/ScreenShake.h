#pragma once
// Haptic requests felt on the desktop: a short, small shake of the picture,
// which stored "ReducedMotion" 1 holds still.
#include <glm/glm.hpp>

#include "core/EngineHost.h"
#include "core/HapticsService.h"

namespace app {

class ScreenShake {
public:
    // Listens to the engine's haptics while it lives (nothing without the service).
    explicit ScreenShake(core::EngineHost& engine);
    ~ScreenShake();
    ScreenShake(const ScreenShake&) = delete;
    ScreenShake& operator=(const ScreenShake&) = delete;

    void start(core::HapticKind kind);
    // Advances by real seconds; the offset in screen pixels for this frame.
    glm::vec2 advance(float seconds, float pixelsPerReferencePixel);

private:
    core::EngineHost& engine_;
    core::HapticsService* haptics_ = nullptr;
    int subscription_ = 0;
    float remaining_ = 0, duration_ = 0, amplitude_ = 0, phase_ = 0;
};

}  // namespace app
