/*
 * Draws the current notice as a dark strip with centred text, and nothing while there is no text.
 */
#include "app/SaveNotice.h"

#include <algorithm>

#include "app/AdLayout.h"

namespace app {

void SaveNotice::draw(Batch2D& batch) {
    const char* line = notice_.text();
    if (!line) return;
    const core::ScreenRect& screen = AdLayout::current().screen;
    core::Vec2 s = core::UIRect::screenScale();
    // The smaller factor keeps the text from outgrowing the tighter side.
    float scale = std::min(s.x, s.y);
    // Below the corner buttons and the titles under them (origin bottom-left).
    float height = 64 * scale;
    Rect2D strip{screen.min.x, screen.min.y + screen.size.y * 0.70f, screen.size.x, height};
    // Queued before the text, which must lie over it.
    batch.quad(strip, {0.1f, 0.1f, 0.12f, 0.8f}, white_);
    text_.draw(batch, line, strip, {30 * scale, {1, 1, 1, 1}, TextAlign::Center, false});
    batch.flush();
}

}  // namespace app
