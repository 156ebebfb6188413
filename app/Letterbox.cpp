/*
 * Fits the picture into the drawable and maps window points into it, flipping y from top-down to
 * bottom-up.
 */
#include "app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

Viewport letterbox(int drawableWidth, int drawableHeight) {
    int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
    double aspect = double(w) / h;
    Viewport v{0, 0, w, h};
    // For 1280x720 the width becomes 405 and x is 875 / 2 = 437, the odd pixel going right.
    if (aspect > kWidestAspect)
        v.width = std::max(1, static_cast<int>(std::lround(h * kWidestAspect)));
    else if (aspect < kTallestAspect)
        v.height = std::max(1, static_cast<int>(std::lround(w / kTallestAspect)));
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
}

glm::vec2 windowToViewport(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                           const Viewport& viewport) {
    glm::vec2 density{windowSize.x > 0 ? float(drawableSize.x) / float(windowSize.x) : 1.0f,
                      windowSize.y > 0 ? float(drawableSize.y) / float(windowSize.y) : 1.0f};
    glm::vec2 pixel = windowPoint * density;
    // Points over the bars come out negative or beyond the viewport's size.
    return {pixel.x - float(viewport.x), float(drawableSize.y) - pixel.y - float(viewport.y)};
}

}  // namespace app
