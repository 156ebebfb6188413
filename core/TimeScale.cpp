/*
 * Rebuilds the product from every factor at each hold, because a factor of 0 cannot be divided
 * back out.
 */
#include "core/TimeScale.h"

namespace core {

void TimeScale::hold(TimeHold reason, float factor) {
    factors_[index(reason)] = factor > 0 ? factor : 0;
    effective_ = 1;
    for (float f : factors_) effective_ *= f;
}

void TimeScale::sceneChanged() {
    release(TimeHold::Pause);
    release(TimeHold::Game);
}

}  // namespace core
