#pragma once
// The primary pointer (first touch or left mouse button) and key presses, as
// the front end or a scenario feeds them (through InputFeed). Positions are
// pixels, origin bottom-left.
#include <functional>
#include <set>
#include <string>

#include "core/Math.h"

namespace core {

class Input {
public:
    bool pointerHeld() const { return held_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerReleased() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    // Key names as scenarios write them: "a".."z" lower case, "escape",
    // "space", "return", "left", "right", "up", "down", "tab", and
    // "shift+tab" for Tab with Shift held.
    bool keyWentDown(const std::string& key) const { return keysDown_.count(key) > 0; }
    // From the press of a key until its release (a key tapped in a scenario
    // is held for its frame only).
    bool keyHeld(const std::string& key) const { return keysHeld_.count(key) > 0; }
    // The player left the game this frame: switched to another app or tab,
    // or the window lost focus. Games pause on it.
    bool focusLost() const { return focusLost_; }

    Vec2 screenSize() const { return screenSize_; }
    bool pointerMovedThisFrame() const { return moved_; }

    // One call that fed input (InputFeed's listener records a play with these).
    struct Event {
        enum class Kind { Press, Move, Release, Key, KeyHeld, KeyReleased, FocusLost } kind;
        Vec2 at{0, 0};
        std::string key;
    };

private:
    // Fed by InputFeed (core/InputFeed.h), which only what runs the engine includes.
    friend class InputFeed;
    friend class Engine;
    // After each frame: "this frame" flags clear, held state stays.
    void endFrame();

    bool held_ = false, wentDown_ = false, released_ = false, moved_ = false, focusLost_ = false;
    Vec2 position_{0, 0};
    Vec2 screenSize_{720, 1280};
    std::set<std::string> keysDown_;
    std::set<std::string> keysHeld_;
    std::set<std::string> keysTapped_;  // held for this frame only
    std::function<void(const Event&)> listener_;
};

}  // namespace core
