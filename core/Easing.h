#pragma once
// Named easing curves ("linear", "easeInQuad" ... "easeInOutBounce") on a
// normalised time: t is clamped to 0..1, and every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1, so a tween always ends on its target.
#include <string_view>

namespace core {

bool isEasingName(std::string_view name);

// An unknown name eases linearly; callers that care check isEasingName first.
float ease(std::string_view name, float t);

}  // namespace core
