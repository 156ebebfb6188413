#pragma once
// Pictures of a running engine without a visible window: for screenshots of a
// scenario's end state and for render tests. No SDL or GL types show here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/RenderQuality.h"

namespace core {
class EngineHost;
}

namespace app {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row 0 at the top
    // The pixel at x from the left and y from the bottom (screen coordinates).
    std::array<std::uint8_t, 4> at(int x, int y) const;
};

class OffscreenRenderer {
public:
    // A hidden window with its GL context (the offscreen video driver when
    // there is no display). Throws std::runtime_error when GL 3.3 is missing.
    explicit OffscreenRenderer(int width = 720, int height = 1280);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Sets the engine's screen size to the picture's and draws its current state.
    Picture render(core::EngineHost& engine);
    // Draws it as a window would, without reading the picture back; returns
    // once the GL has finished.
    void draw(core::EngineHost& engine);
    // A fixed level, high unless set.
    void setQuality(Quality quality);
    void setSettings(const RenderSettings& settings);
    // What the 3D scene of the last picture cost.
    int drawCalls() const;
    long long triangles() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    int width_, height_;
};

// Renders the engine's current state at 720x1280 and writes it as a PNG.
// False (after one error line) when it cannot.
bool saveScreenshot(core::EngineHost& engine, const std::string& file, Quality quality = Quality::High);

}  // namespace app
