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

// Portrait shapes the game lays itself out for, width over height: from 9:16
// to a 21:9 phone's 9:21.
inline constexpr double kWidestAspect = 9.0 / 16.0;
inline constexpr double kTallestAspect = 9.0 / 21.0;

// Where the picture goes: the whole drawable when its shape is in that range;
// otherwise the largest rect of the nearest shape in it, centred (a landscape
// window shows the 9:16 picture with bars left and right).
Viewport letterbox(int drawableWidth, int drawableHeight);

// A point in window coordinates (origin top-left, in window units, which
// differ from drawable pixels on high-density screens) as viewport pixels
// with the origin at the viewport's bottom-left.
glm::vec2 windowToViewport(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                           const Viewport& viewport);

}  // namespace app
