#pragma once
// The feeding side of the engine's input: what a front end or a scenario calls,
// before a frame runs, with the touches and keys it got. Game code only reads
// Input; this header is not part of its facade.
#include <functional>
#include <string>

#include "core/Input.h"

namespace core {

class InputFeed {
public:
    explicit InputFeed(Input& input) : input_(input) {}

    void pressPointer(Vec2 at);
    void movePointer(Vec2 to);
    void releasePointer();
    // A key tapped: down for the coming frame, released after it.
    void pressKey(const std::string& key);
    // A key the player holds: down now, held until releaseKey.
    void holdKey(const std::string& key);
    void releaseKey(const std::string& key);
    void loseFocus();
    // A key the UI has answered (a focused button pressed by Enter) is no
    // longer seen going down by the game this frame.
    void takeKey(const std::string& key);
    void setScreenSize(Vec2 size);
    // Told of each call that feeds input, in order (recording a play).
    void setListener(std::function<void(const Input::Event&)> listener);

private:
    Input& input_;
};

}  // namespace core
