/*
 * Draws the user interface of the active scene objects through the 2D batch. draw() visits the
 * objects, sets the press scale for each, and queues its images, sliders and texts, in that order,
 * so a label lies over its own button. The focus ring comes last, on top of everything, and then
 * the batch is flushed. scratch_ holds the triangles of the shape at hand and is cleared before
 * each use. Coordinates have y running upwards.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "core/EngineHost.h"
#include "core/UISystem.h"
#include "core/UIButton.h"
#include "core/UIImage.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"

namespace app {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

glm::vec4 toVec(core::Color c) { return {c.r, c.g, c.b, c.a}; }
Rect2D toRect(const core::ScreenRect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

// Pressed buttons darken; buttons that take no presses fade.
glm::vec4 buttonTint(const core::UIButton* button, const core::UIButton* pressed) {
    if (!button) return {1, 1, 1, 1};
    // Tested before the press, so a button that takes no presses looks faded even while it is the
    // pressed one.
    if (!button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (button == pressed) return {0.75f, 0.75f, 0.75f, 1};
    return {1, 1, 1, 1};
}

// A button drawn pressed in or springing back scales itself and everything
// on it about its centre: the nearest such button among the object and its
// ancestors.
void followPress(const core::UISystem* ui, core::GameObject& o, Batch2D& batch) {
    if (ui)
        for (core::GameObject* at = &o; at; at = at->parent())
            if (auto* button = at->getComponent<core::UIButton>(); button && button->enabled())
                if (float s = ui->pressScale(*button); s != 1)
                    if (auto* rect = at->getComponent<core::UIRect>()) {
                        core::Vec2 centre = rect->screenRect().center();
                        batch.scaleAbout({centre.x, centre.y}, s);
                        return;
                    }
    // Nothing on the way up is pressed, so the scale set for the object before must be cleared.
    batch.scaleAbout({0, 0}, 1);
}

}  // namespace

// Appends a fan of triangles from the centre to the rectangle's edge, clockwise from the top,
// covering `amount` of a full turn. Texture coordinates follow position, so the picture is
// uncovered and not bent. The caller clears `out` if it wants only this shape.
void radialFill(const Rect2D& rect, float amount, glm::vec4 colour, std::vector<Vertex2D>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
    float hw = rect.width / 2, hh = rect.height / 2;
    glm::vec2 centre{rect.x + hw, rect.y + hh};
    float end = amount * kTwoPi;
    // Angles clockwise from the top; the corners are included so the edges stay straight.
    std::vector<float> angles;
    constexpr int kSteps = 48;
    // Steps beyond the end are pulled back onto it. At a quarter turn steps 0 to 12 are distinct
    // and the other 36 equal the end; the loop below drops the empty slices between them.
    for (int i = 0; i <= kSteps; ++i) angles.push_back(std::min(end, kTwoPi * float(i) / kSteps));
    // The angle from straight up to the top right corner; the other three follow by symmetry.
    float corner = std::atan2(hw, hh);
    for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner, kTwoPi - corner})
        if (a < end) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    auto boundary = [&](float a) {
        glm::vec2 d{std::sin(a), std::cos(a)};
        // The ray leaves through whichever edge it meets first. With half sides 50 and 20 at 45
        // degrees the distances are 70.7 and 28.3, so it ends on the top edge at (20, 20) from the
        // centre. A ray along an axis never meets the edges parallel to it, hence the huge value
        // in place of a division by zero.
        float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
        return centre + d * t;
    };
    auto vertex = [&](glm::vec2 p) {
        return Vertex2D{p, {(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height}, colour};
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        out.push_back(vertex(centre));
        out.push_back(vertex(boundary(angles[i])));
        out.push_back(vertex(boundary(angles[i + 1])));
    }
}

// Appends 24 triangles around the centre. Every vertex has the same texture coordinate, so the
// disc takes one texel's colour throughout and suits the plain white texture.
void disc(glm::vec2 centre, float radius, glm::vec4 colour, std::vector<Vertex2D>& out) {
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = kTwoPi * float(i) / kSegments, a1 = kTwoPi * float(i + 1) / kSegments;
        out.push_back({centre, {0.5f, 0.5f}, colour});
        out.push_back({centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), {0.5f, 0.5f}, colour});
        out.push_back({centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), {0.5f, 0.5f}, colour});
    }
}

void UiRenderer::draw(core::EngineHost& engine) {
    auto* ui = engine.findService<core::UISystem>();
    // Without a UI system nothing is pressed or focused, but the rest is still drawn.
    const core::UIButton* pressed = ui ? ui->pressedButton() : nullptr;
    auto visit = [&](core::GameObject& o) {
        auto* rect = o.getComponent<core::UIRect>();
        if (!rect || !rect->enabled()) return true;
        core::ScreenRect screen = rect->screenRect();
        followPress(ui, o, batch_);
        auto* button = o.getComponent<core::UIButton>();
        // The tint goes to images only: a slider fades by its own flag, and a text keeps its
        // colour.
        glm::vec4 tint = button && button->enabled() ? buttonTint(button, pressed) : glm::vec4(1);
        o.forEachComponent<core::UIImage>([&](core::UIImage& image) {
            if (image.enabled()) drawImage(image, screen, tint);
        });
        o.forEachComponent<core::UISlider>([&](core::UISlider& slider) {
            if (slider.enabled()) drawSlider(slider, screen);
        });
        o.forEachComponent<core::UIText>([&](core::UIText& label) {
            if (label.enabled()) drawText(label, screen);
        });
        return true;
    };
    // By reference: the visit is too large for the function wrapper to hold without a heap block.
    engine.visitActive(std::ref(visit));
    // The last object visited may have left its press scale set, which would move the ring.
    batch_.scaleAbout({0, 0}, 1);
    if (const core::UIButton* focused = ui ? ui->focusedButton() : nullptr)
        if (auto* rect = focused->getComponent<core::UIRect>()) drawFocusRing(rect->screenRect());
    batch_.flush();
}

// A light ring inside a dark one, a little outside the button, so that it
// shows on pale panels and dark pictures alike.
void UiRenderer::drawFocusRing(const core::ScreenRect& screen) {
    glm::vec2 scale = core::UIRect::layoutScale();
    float unit = std::max(1.0f, std::min(scale.x, scale.y));
    GLuint white = textures_.white();
    auto ring = [&](float gap, float width, glm::vec4 colour) {
        Rect2D r{screen.min.x - gap - width, screen.min.y - gap - width, screen.size.x + 2 * (gap + width),
                 screen.size.y + 2 * (gap + width)};
        batch_.quad({r.x, r.y, r.width, width}, colour, white);
        batch_.quad({r.x, r.y + r.height - width, r.width, width}, colour, white);
        // The side bars stop short of the top and bottom ones, so the corners are not covered
        // twice.
        batch_.quad({r.x, r.y + width, width, r.height - 2 * width}, colour, white);
        batch_.quad({r.x + r.width - width, r.y + width, width, r.height - 2 * width}, colour, white);
    };
    // The light ring covers 4 to 9 units from the button and the dark one 9 to 12, so they meet
    // without a gap. Changing one gap or width means changing the other.
    ring(4 * unit, 5 * unit, {1.0f, 0.84f, 0.2f, 1});
    ring(9 * unit, 3 * unit, {0.1f, 0.08f, 0.15f, 1});
}

void UiRenderer::drawImage(const core::UIImage& image, const core::ScreenRect& screen, glm::vec4 tint) {
    glm::vec4 colour = toVec(image.color) * tint;
    if (colour.a <= 0) return;
    // An image without a sprite is a plain rectangle in its colour.
    GLuint texture = image.sprite ? textures_.get(image.sprite->texture) : textures_.white();
    Rect2D rect = toRect(screen);
    float amount = image.fillAmount();
    switch (image.fillMethod) {
        case core::FillMethod::None: batch_.quad(rect, colour, texture); break;
        case core::FillMethod::Horizontal:
            if (amount > 0)
                batch_.quad({rect.x, rect.y, rect.width * amount, rect.height}, colour, texture, {0, 0, amount, 1});
            break;
        case core::FillMethod::Vertical:
            if (amount > 0)
                batch_.quad({rect.x, rect.y, rect.width, rect.height * amount}, colour, texture, {0, 0, 1, amount});
            break;
        case core::FillMethod::Radial:
            scratch_.clear();
            radialFill(rect, amount, colour, scratch_);
            batch_.triangles(scratch_, texture);
            break;
    }
}

void UiRenderer::drawText(const core::UIText& label, const core::ScreenRect& screen) {
    if (label.text().empty() || label.color.a <= 0) return;
    glm::vec2 scale = core::UIRect::layoutScale();
    TextStyle style;
    // The smaller of the two scales keeps letters in proportion: at 1.5 by 1.2 a font size of 20
    // becomes 24 pixels.
    style.size = float(label.fontSize) * std::min(scale.x, scale.y);
    style.colour = toVec(label.color);
    float unit = std::min(scale.x, scale.y);
    style.outline = label.outline * unit;
    // Outline and shadow take on the label's alpha, so all three fade together. At alpha 0.5 the
    // shadow's 0.45 becomes 0.225.
    style.outlineColour = toVec(label.outlineColor) * glm::vec4(1, 1, 1, label.color.a);
    // The label's shadow offset counts downwards and the text style's upwards, so y changes sign.
    style.shadow = glm::vec2(label.shadow.x, -label.shadow.y) * unit;
    style.shadowColour.a *= label.color.a;
    style.align = label.alignment == core::TextAlignment::Left    ? TextAlign::Left
                  : label.alignment == core::TextAlignment::Right ? TextAlign::Right
                                                                  : TextAlign::Center;
    text_.draw(batch_, label.text(), toRect(screen), style);
}

void UiRenderer::drawSlider(const core::UISlider& slider, const core::ScreenRect& screen) {
    Rect2D rect = toRect(screen);
    float fade = slider.interactable ? 1.0f : 0.5f;
    // A slider 40 high gets a track of 12, set 14 above its lower edge; the floor of 4 keeps a
    // flat one visible.
    float trackHeight = std::max(4.0f, rect.height * 0.3f);
    float trackY = rect.y + (rect.height - trackHeight) / 2;
    float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    GLuint white = textures_.white();
    batch_.quad({rect.x, trackY, rect.width, trackHeight}, {0.15f, 0.15f, 0.2f, 0.6f * fade}, white);
    batch_.quad({rect.x, trackY, rect.width * t, trackHeight}, {1.0f, 0.78f, 0.25f, fade}, white);
    scratch_.clear();
    // The handle's centre runs from edge to edge of the rectangle, so at either end half of the
    // handle sticks out.
    glm::vec2 handle{rect.x + rect.width * t, rect.y + rect.height / 2};
    float radius = std::max(6.0f, rect.height * 0.5f);
    disc(handle, radius, {0.2f, 0.2f, 0.25f, fade}, scratch_);
    // The smaller white disc over the dark one leaves a rim: with radius 20 it covers 16.4, and
    // 3.6 stays dark.
    disc(handle, radius * 0.82f, {1, 1, 1, fade}, scratch_);
    batch_.triangles(scratch_, white);
}

}  // namespace app
