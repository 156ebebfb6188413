/*
 * Fits the portrait picture into a drawable and maps window points into it.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kAspect = 720.0 / 1280.0;  // width over height
}

Viewport letterbox(int drawableWidth, int drawableHeight) {
    int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
    Viewport v;
    // A 1920x1080 drawable is too wide: the height stays 1080, the width becomes 608 and x is 656.
    if (double(w) / h > kAspect) {
        v.height = h;
        v.width = std::max(1, static_cast<int>(std::lround(h * kAspect)));
    } else {
        v.width = w;
        v.height = std::max(1, static_cast<int>(std::lround(w / kAspect)));
    }
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
}

glm::vec2 windowToViewport(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                           const Viewport& viewport) {
    // An empty window size counts as density 1, avoiding division by zero.
    glm::vec2 density{windowSize.x > 0 ? float(drawableSize.x) / float(windowSize.x) : 1.0f,
                      windowSize.y > 0 ? float(drawableSize.y) / float(windowSize.y) : 1.0f};
    glm::vec2 pixel = windowPoint * density;
    // Flips y. Points on the bars come out negative or past the viewport's size.
    return {pixel.x - float(viewport.x), float(drawableSize.y) - pixel.y - float(viewport.y)};
}

}  // namespace app
