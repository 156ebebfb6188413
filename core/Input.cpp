/*
 * Collects input between frames. Each feeding call tells the listener first, then updates the
 * state; endFrame() must follow the frame, or its one-frame flags would show again in the next.
 */
#include "core/Input.h"

#include <algorithm>
#include <cctype>

namespace core {

void Input::pressPointer(Vec2 at) {
    if (listener_) listener_({Event::Kind::Press, at, {}});
    // A repeated press while held is not a new one.
    if (!held_) wentDown_ = true;
    held_ = true;
    // Compared before position_ is overwritten.
    moved_ = moved_ || at != position_;
    position_ = at;
}

void Input::movePointer(Vec2 to) {
    if (listener_) listener_({Event::Kind::Move, to, {}});
    moved_ = moved_ || to != position_;
    position_ = to;
}

void Input::releasePointer() {
    if (listener_) listener_({Event::Kind::Release, {}, {}});
    if (held_) released_ = true;
    held_ = false;
}

void Input::pressKey(const std::string& key) {
    if (listener_) listener_({Event::Kind::Key, {}, key});
    keysDown_.insert(normaliseKeyName(key));
}

void Input::loseFocus() {
    if (listener_) listener_({Event::Kind::FocusLost, {}, {}});
    focusLost_ = true;
}

void Input::endFrame() {
    wentDown_ = released_ = moved_ = focusLost_ = false;
    keysDown_.clear();
}

std::string normaliseKeyName(const std::string& name) {
    std::string k = name;
    // The unsigned char matters: tolower is undefined for negative values.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

}  // namespace core
