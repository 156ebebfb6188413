#include "core/Input.h"

#include <algorithm>
#include <cctype>

namespace core {

void Input::pressPointer(Vec2 at) {
    if (listener_) listener_({Event::Kind::Press, at, {}});
    if (!held_) wentDown_ = true;
    held_ = true;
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
    std::string name = normaliseKeyName(key);
    keysDown_.insert(name);
    if (keysHeld_.insert(name).second) keysTapped_.insert(std::move(name));
}

void Input::holdKey(const std::string& key) {
    if (listener_) listener_({Event::Kind::KeyHeld, {}, key});
    std::string name = normaliseKeyName(key);
    keysTapped_.erase(name);
    if (keysHeld_.insert(name).second) keysDown_.insert(std::move(name));
}

void Input::releaseKey(const std::string& key) {
    if (listener_) listener_({Event::Kind::KeyReleased, {}, key});
    keysHeld_.erase(normaliseKeyName(key));
}

void Input::loseFocus() {
    if (listener_) listener_({Event::Kind::FocusLost, {}, {}});
    focusLost_ = true;
    // Keys held as the player left will not be seen going up.
    keysHeld_.clear();
    keysTapped_.clear();
}

void Input::endFrame() {
    wentDown_ = released_ = moved_ = focusLost_ = false;
    keysDown_.clear();
    for (const std::string& key : keysTapped_) keysHeld_.erase(key);
    keysTapped_.clear();
}

std::string normaliseKeyName(const std::string& name) {
    std::string k = name;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

}  // namespace core
