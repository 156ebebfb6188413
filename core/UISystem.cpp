/*
 * Turns pointer and key state into clicks, slider drags and the look of a pressed button. Presses,
 * releases and the keyboard's reachable() all ask widgetAt() what a point hits, so a covered
 * button is out of reach for both. beginFrame() settles the press first, then the press look,
 * which depends on it, then focus and keys. Widgets are remembered between frames through Refs,
 * which sceneChanged() clears.
 */
#include "core/UISystem.h"

#include <algorithm>

#include "core/ButtonPress.h"
#include "core/InputFeed.h"
#include "core/UIButton.h"
#include "core/UIRect.h"
#include "core/UISlider.h"

namespace core {

namespace {

bool takesPresses(const Component* widget, bool interactable, Vec2 at) {
    if (!widget || !interactable || !widget->isActiveAndEnabled()) return false;
    auto* rect = widget->getComponent<UIRect>();
    return rect && rect->screenRect().contains(at);
}

}  // namespace

Component* UISystem::widgetAt(Vec2 screenPoint) {
    Component* top = nullptr;
    engine_.visitActive([&](GameObject& o) {
        auto* button = o.getComponent<UIButton>();
        // Each later hit replaces the earlier one, so the widget drawn last wins; on an object
        // with both, the slider beats the button.
        if (button && takesPresses(button, button->interactable, screenPoint)) top = button;
        auto* slider = o.getComponent<UISlider>();
        if (slider && takesPresses(slider, slider->interactable, screenPoint)) top = slider;
        return true;
    });
    return top;
}

void UISystem::beginFrame() {
    const Input& in = engine_.input();
    Vec2 at = in.pointerPosition();
    if (in.pointerWentDown()) {
        pressedButton_ = nullptr;
        pressedSlider_ = nullptr;
        pressedAt_ = at;
        dragged_ = false;
        Component* hit = widgetAt(at);
        if (auto* button = dynamic_cast<UIButton*>(hit)) pressedButton_ = button;
        if (auto* slider = dynamic_cast<UISlider*>(hit)) pressedSlider_ = slider;
    }
    // Release counts as well as hold, so a press and release within one frame still sets the
    // slider.
    if (auto* slider = pressedSlider_.getOrNull(); slider && (in.pointerHeld() || in.pointerReleased())) {
        if (slider->interactable && slider->isActiveAndEnabled()) slider->dragTo(at.x);
    }
    // The travel is compared in reference pixels: at a layout scale of 1.5 the slop of 24 is 36
    // screen pixels. Once set, dragged_ lasts until the next press, so coming back to the start
    // does not restore the click.
    if (pressedButton_ && glm::length((at - pressedAt_) / UIRect::layoutScale()) > kClickSlop) dragged_ = true;
    if (in.pointerReleased()) {
        // Read before the Refs are cleared, and null after a drag. The press is over before
        // click() runs, so the bindings see no active press.
        UIButton* button = pressedButton();
        pressedButton_ = nullptr;
        pressedSlider_ = nullptr;
        if (button && widgetAt(at) == button) button->click();
    }
    followPressLook();
    followKeys();
}

// A press could reach it somewhere: at its centre or a quarter in from a corner.
bool UISystem::reachable(UIButton& button) {
    if (button.onClick.empty()) return false;  // a backdrop: nothing to press
    auto* rect = button.getComponent<UIRect>();
    if (!rect) return false;
    ScreenRect r = rect->screenRect();
    for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}})
        if (widgetAt(r.min + at * r.size) == &button) return true;
    return false;
}

void UISystem::followKeys() {
    Input& in = engine_.input();
    if (in.pointerWentDown()) focused_ = nullptr;
    // Checked before the keys, so a button that a panel has just covered loses the focus instead
    // of being clicked by Enter.
    if (UIButton* button = focused_.getOrNull(); button && !reachable(*button)) focused_ = nullptr;
    if (in.keyWentDown("tab")) moveFocus(1);
    if (in.keyWentDown("shift+tab")) moveFocus(-1);
    UIButton* button = focused_.getOrNull();
    if (!button) return;
    for (const char* key : {"return", "space"}) {
        if (!in.keyWentDown(key)) continue;
        InputFeed(in).takeKey(key);
        button->click();
        // One click a frame, even when both keys went down in it.
        return;
    }
}

void UISystem::moveFocus(int step) {
    focusable_.clear();
    engine_.visitActive([&](GameObject& o) {
        auto* button = o.getComponent<UIButton>();
        if (button && button->interactable && button->isActiveAndEnabled()) focusable_.push_back(button);
        return true;
    });
    // Filtered after the walk, because reachable() walks the objects again through widgetAt() for
    // its sample points.
    std::erase_if(focusable_, [&](UIButton* b) { return !reachable(*b); });
    if (focusable_.empty()) {
        focused_ = nullptr;
        return;
    }
    auto n = static_cast<long>(focusable_.size());
    auto at = std::find(focusable_.begin(), focusable_.end(), focused_.getOrNull());
    // Without a current focus, Tab starts at the first button and Shift+Tab at the last. Adding n
    // keeps the remainder from going negative: with three buttons, stepping back from index 0
    // gives (0 - 1 + 3) % 3 = 2.
    long next = at == focusable_.end() ? (step > 0 ? 0 : n - 1) : ((at - focusable_.begin()) + step + n) % n;
    focused_ = focusable_[static_cast<std::size_t>(next)];
}

void UISystem::followPressLook() {
    double now = engine_.time().unscaled;
    UIButton* held = pressedButton();
    if (held == shownHeld_.getOrNull()) return;
    if (shownHeld_) {
        springing_ = shownHeld_;
        // The spring starts from the scale reached so far, so a short tap does not jump to the
        // fully pressed size first.
        springFrom_ = pressInScale(float(now - heldSince_));
        releasedAt_ = now;
    }
    shownHeld_ = held;
    heldSince_ = now;
}

float UISystem::pressScale(const UIButton& button) const {
    double now = engine_.time().unscaled;
    float scale = 1;
    if (&button == shownHeld_.getOrNull())
        scale = pressInScale(float(now - heldSince_));
    else if (&button == springing_.getOrNull())
        scale = springBackScale(float(now - releasedAt_), springFrom_);
    // A backdrop that does nothing stays put, and a tap-anywhere panel moves its
    // edges no further in than a button's.
    if (scale == 1 || button.onClick.empty()) return 1;
    auto* rect = button.getComponent<UIRect>();
    float longest = rect ? std::max(rect->size.x, rect->size.y) : 0;
    // Limits how far the longest side shrinks: at 600 reference pixels it may lose 30 / 600 = 0.05
    // of its size, and depth is that share over the full press's, capped at 1 so small buttons use
    // the whole effect.
    float depth = longest > 0 ? std::min(1.0f, kMaxPressDepth / longest / (1 - kPressedScale)) : 1;
    return 1 + (scale - 1) * depth;
}

// The times need no reset: they are read only while shownHeld_ or springing_ names a button.
void UISystem::sceneChanged() {
    pressedButton_ = nullptr;
    pressedSlider_ = nullptr;
    focused_ = nullptr;
    shownHeld_ = nullptr;
    springing_ = nullptr;
}

}  // namespace core
