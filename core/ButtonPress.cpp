#include "core/ButtonPress.h"

#include <algorithm>
#include <cmath>

namespace core {

float pressInScale(float heldSeconds) {
    constexpr float kPressIn = 0.06f;
    float t = std::clamp(heldSeconds / kPressIn, 0.0f, 1.0f);
    return 1 + (kPressedScale - 1) * t;
}

float springBackScale(float releasedSeconds, float from) {
    // A damped swing: past 1 once, then settled within the settle time.
    constexpr float kSettle = 0.4f, kDamping = 10, kSwing = 25;
    if (releasedSeconds >= kSettle) return 1;
    float t = std::max(releasedSeconds, 0.0f);
    return 1 + (from - 1) * std::exp(-kDamping * t) * std::cos(kSwing * t);
}

}  // namespace core
