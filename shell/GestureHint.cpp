#include "shell/GestureHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Registration.h"

namespace {

float smooth(float u) {
    u = core::clamp01(u);
    return u * u * (3 - 2 * u);
}

}  // namespace

void GestureHint::onEnabled() {
    if (game.empty()) {
        core::log::error("GestureHint on " + name() + " names no game");
        gameObject().setActive(false);
        return;
    }
    if (core::settings().getInt(seenKey(), 0) != 0) {
        gameObject().setActive(false);
        return;
    }
    if (images_.empty()) collectImages(gameObject());
    elapsed_ = 0;
    armed_ = false;
    mime(0);
}

void GestureHint::collectImages(core::GameObject& o) {
    for (auto* image : o.getComponents<core::UIImage>()) images_.emplace_back(image, image->color.a);
    for (int i = 0; i < o.transform().childCount(); ++i) collectImages(o.transform().child(i).gameObject());
}

void GestureHint::onFrame() {
    const core::Input& in = core::input();
    if (!in.pointerHeld()) armed_ = true;
    // A new press, or a finger already down that starts to drag (the touch
    // that started the run and stayed on to steer), is the player's first touch.
    if ((armed_ && in.pointerWentDown()) || (in.pointerHeld() && in.pointerMovedThisFrame() && !in.pointerWentDown())) {
        core::settings().setInt(seenKey(), 1);
        gameObject().setActive(false);
        return;
    }
    elapsed_ += core::frameTime();
    float u = period > 0 ? std::fmod(elapsed_, period) / period : 0;
    mime(u);
}

void GestureHint::mime(float u) {
    auto* rect = getComponent<core::UIRect>();
    if (!rect) return;
    float ring = 0;  // how far the tap's ring has spread, 0 when none shows
    switch (gesture) {
        case HintGesture::Tap: {
            // Down, a short hold, up; the ring spreads from the touch.
            float press = smooth((u - 0.3f) / 0.1f) * (1 - smooth((u - 0.5f) / 0.1f));
            rect->offset = from + core::Vec2{0, -14 * press};
            ring = u > 0.35f ? (u - 0.35f) / 0.65f : 0;
            fade(1);
            break;
        }
        case HintGesture::Swipe: {
            // In at the start, a quick stroke, out at the end, a pause.
            rect->offset = from + (to - from) * smooth((u - 0.2f) / 0.35f);
            fade(smooth(u / 0.15f) * (1 - smooth((u - 0.6f) / 0.2f)));
            ring = u > 0.12f && u < 0.5f ? (u - 0.12f) / 0.38f : 0;
            break;
        }
        case HintGesture::Drag: {
            rect->offset = from + (to - from) * (0.5f - 0.5f * std::cos(u * 2 * std::numbers::pi_v<float>));
            fade(1);
            break;
        }
    }
    if (!ripple) return;
    if (auto* ringRect = ripple->getComponent<core::UIRect>()) ringRect->size = core::Vec2{40, 40} * (1 + 1.5f * ring);
    ripple->color.a = ring > 0 ? 0.7f * (1 - ring) : 0;
}

void GestureHint::fade(float alpha) {
    for (auto& [image, own] : images_)
        if (image && image.getOrNull() != ripple.getOrNull()) image->color.a = own * alpha;
}

void GestureHint::describe(core::TypeBuilder<GestureHint>& t) {
    t.field("game", &GestureHint::game)
        .field("gesture", &GestureHint::gesture)
        .field("from", &GestureHint::from)
        .field("to", &GestureHint::to)
        .field("period", &GestureHint::period)
        .field("ripple", &GestureHint::ripple);
}

SNACKBOX_REGISTER(GestureHint, "GestureHint");
