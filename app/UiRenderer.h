#pragma once
// Draws the UI widgets of the running scene over the 3D picture, in the UI
// system's drawing order: images (colour, sprite, fills), labels, sliders, and
// the held button darkened, and a ring around the button the keyboard's
// focus is on.
#include <vector>

#include "app/Batch2D.h"
#include "app/TextRenderer.h"
#include "app/TextureCache.h"
#include "core/EngineHost.h"

namespace core {
class UIImage;
class UISlider;
class UIText;
struct ScreenRect;
}  // namespace core

namespace app {

class UiRenderer {
public:
    UiRenderer(Batch2D& batch, TextRenderer& text, TextureCache& textures)
        : batch_(batch), text_(text), textures_(textures) {}

    // Queues the widgets into the batch (begun by the caller) and flushes it.
    void draw(core::EngineHost& engine);

private:
    void drawImage(const core::UIImage& image, const core::ScreenRect& rect, glm::vec4 tint);
    void drawText(const core::UIText& label, const core::ScreenRect& rect);
    void drawSlider(const core::UISlider& slider, const core::ScreenRect& rect);
    void drawFocusRing(const core::ScreenRect& rect);

    Batch2D& batch_;
    TextRenderer& text_;
    TextureCache& textures_;
    std::vector<Vertex2D> scratch_;
};

// Triangles covering the part `amount` (0..1) of `rect` swept clockwise from
// the top around its centre, with texture coordinates across the rect.
void radialFill(const Rect2D& rect, float amount, glm::vec4 colour, std::vector<Vertex2D>& out);
// A circle as a triangle fan.
void disc(glm::vec2 centre, float radius, glm::vec4 colour, std::vector<Vertex2D>& out);

}  // namespace app
