/*
 * Ends the frame's input; tapped keys must leave keysHeld_ before their list is cleared.
 */
#include "core/Input.h"

namespace core {

void Input::endFrame() {
    wentDown_ = released_ = moved_ = focusLost_ = false;
    keysDown_.clear();
    for (const std::string& key : keysTapped_) keysHeld_.erase(key);
    keysTapped_.clear();
}

}  // namespace core
