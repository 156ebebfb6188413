#pragma once
// UI pointer handling: hit-tests the screen against interactive widgets
// (buttons and sliders with a UIRect, active, enabled and interactable) and
// runs presses on them. A press the UI takes never reaches the world: pointer
// routing asks takesPress() when the pointer goes down.
//
// Keyboard focus: Tab and Shift+Tab move it over the buttons a press could
// reach now (with something to do, not covered by a later widget), in drawing
// order and round at the ends; Enter or Space clicks the focused button and
// the game does not see that key. A pointer press drops the focus: the player
// is touching, and the front end draws no ring.
//
// Drawing order, also used for hits: scene roots, then kept roots, each tree
// depth first (an object, then its children in order); later draws on top.
#include "core/Engine.h"
#include "core/Math.h"

#include <vector>

namespace core {

class UIButton;
class UISlider;

class UISystem : public Subsystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}

    // The top-most button or slider that takes a press at the screen point
    // (pixels, origin bottom-left), or null.
    Component* widgetAt(Vec2 screenPoint);
    bool takesPress(Vec2 screenPoint) { return widgetAt(screenPoint) != nullptr; }
    // True from the frame the UI took a press until its release.
    bool pressActive() const { return pressedButton_ || pressedSlider_; }
    // The button held down now (the front end draws it pressed), or null.
    UIButton* pressedButton() const { return dragged_ ? nullptr : pressedButton_.getOrNull(); }
    // The factor the button is drawn at now: pressed in while held, springing
    // back after; 1 at rest. Drawing only: presses still hit its own rect.
    float pressScale(const UIButton& button) const;
    // Reference pixels a pressed button's longest side goes in by at most.
    static constexpr float kMaxPressDepth = 30;
    // The button the keyboard's focus is on, or null.
    UIButton* focusedButton() const { return focused_.getOrNull(); }

    // A press on a button clicks it when released over the same button,
    // unless it travelled further than kClickSlop on the way; a press on a
    // slider sets its value at once and follows the pointer's x while held.
    void beginFrame() override;
    void sceneChanged() override;

    // Reference pixels a press may travel and still click: a thumb steering
    // across a button is a drag, not a press of it.
    static constexpr float kClickSlop = 24;

private:
    Engine& engine_;
    Ref<UIButton> pressedButton_;
    Ref<UISlider> pressedSlider_;
    Vec2 pressedAt_{0, 0};
    bool dragged_ = false;  // the button press travelled too far to click
    void followPressLook();
    void followKeys();
    void moveFocus(int step);
    bool reachable(UIButton& button);
    Ref<UIButton> focused_;
    std::vector<UIButton*> focusable_;  // kept for its capacity
    // Unscaled time, so buttons move on a paused game's panel too.
    Ref<UIButton> shownHeld_;
    double heldSince_ = 0;
    Ref<UIButton> springing_;
    double releasedAt_ = 0;
    float springFrom_ = 1;
};

}  // namespace core
