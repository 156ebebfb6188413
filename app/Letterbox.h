#pragma once
// Where the portrait game picture sits in a window of any shape, and how
// window points map onto it.
#include <glm/glm.hpp>

namespace app {

struct Viewport {
    int x = 0, y = 0;  // from the drawable's bottom-left corner
    int width = 0, height = 0;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The largest 720:1280 rect centred in the drawable area (bars on the other axis).
Viewport letterbox(int drawableWidth, int drawableHeight);

// A point in window coordinates (origin top-left, in window units, which
// differ from drawable pixels on high-density screens) as viewport pixels
// with the origin at the viewport's bottom-left.
glm::vec2 windowToViewport(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                           const Viewport& viewport);

}  // namespace app
