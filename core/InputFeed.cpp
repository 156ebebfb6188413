/*
 * Turns pointer, key and focus calls into the state kept in Input. Those calls tell the listener
 * first and change the state after, so it gets the key as written, before lower-casing. A key can
 * sit in three sets at once: down, held, and tapped, which marks a held key that came from a tap.
 */
#include "core/InputFeed.h"

#include <algorithm>
#include <cctype>

namespace core {

namespace {

// Scenarios and front ends may write "Escape" or "escape".
std::string normaliseKeyName(const std::string& name) {
    std::string k = name;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

}  // namespace

void InputFeed::pressPointer(Vec2 at) {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::Press, at, {}});
    // A second press without a release between is not a new press, though it still moves the
    // pointer.
    if (!in.held_) in.wentDown_ = true;
    in.held_ = true;
    in.moved_ = in.moved_ || at != in.position_;
    in.position_ = at;
}

void InputFeed::movePointer(Vec2 to) {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::Move, to, {}});
    in.moved_ = in.moved_ || to != in.position_;
    in.position_ = to;
}

void InputFeed::releasePointer() {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::Release, {}, {}});
    if (in.held_) in.released_ = true;
    in.held_ = false;
}

void InputFeed::pressKey(const std::string& key) {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::Key, {}, key});
    std::string name = normaliseKeyName(key);
    in.keysDown_.insert(name);
    // Only a key that was not already held counts as tapped, so pressing "Escape" during a hold of
    // "escape" leaves the hold as it is.
    if (in.keysHeld_.insert(name).second) in.keysTapped_.insert(std::move(name));
}

void InputFeed::holdKey(const std::string& key) {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::KeyHeld, {}, key});
    std::string name = normaliseKeyName(key);
    // A tap followed by a hold of the same key becomes a hold: the tap mark goes, and the key
    // stays in the held set.
    in.keysTapped_.erase(name);
    if (in.keysHeld_.insert(name).second) in.keysDown_.insert(std::move(name));
}

void InputFeed::releaseKey(const std::string& key) {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::KeyReleased, {}, key});
    in.keysHeld_.erase(normaliseKeyName(key));
}

void InputFeed::loseFocus() {
    Input& in = input_;
    if (in.listener_) in.listener_({Input::Event::Kind::FocusLost, {}, {}});
    in.focusLost_ = true;
    // Keys held as the player left will not be seen going up.
    in.keysHeld_.clear();
    in.keysTapped_.clear();
}

void InputFeed::takeKey(const std::string& key) { input_.keysDown_.erase(key); }

void InputFeed::setScreenSize(Vec2 size) { input_.screenSize_ = size; }

void InputFeed::setListener(std::function<void(const Input::Event&)> listener) {
    input_.listener_ = std::move(listener);
}

}  // namespace core
