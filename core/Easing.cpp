/*
 * Maps a curve name and a time to an eased value through a constant table of tweeny curves. ease
 * settles the ends and unknown names itself, and rescales the rest so that each curve meets 0 and
 * 1.
 */
#include "core/Easing.h"

#include <array>
#include <cstdint>  // tweeny's headers use fixed-width types without including this
#include <tweeny/easing.h>

namespace core {
namespace {

using tweeny::easing;

// tweeny's bounce curves are only right from 0 to 1, so every curve runs there.
template <const auto& curve>
float unitCurve(float t) {
    return curve.run(t, 0.0f, 1.0f);
}

struct NamedCurve {
    std::string_view name;
    float (*run)(float);
};

// Each row instantiates unitCurve for one tweeny curve, which gives all of them the same plain
// function pointer type. A new name needs only a new row.
constexpr std::array kCurves{
    NamedCurve{"linear", unitCurve<easing::linear>},
    NamedCurve{"easeInQuad", unitCurve<easing::quadraticIn>},
    NamedCurve{"easeOutQuad", unitCurve<easing::quadraticOut>},
    NamedCurve{"easeInOutQuad", unitCurve<easing::quadraticInOut>},
    NamedCurve{"easeInCubic", unitCurve<easing::cubicIn>},
    NamedCurve{"easeOutCubic", unitCurve<easing::cubicOut>},
    NamedCurve{"easeInOutCubic", unitCurve<easing::cubicInOut>},
    NamedCurve{"easeInQuart", unitCurve<easing::quarticIn>},
    NamedCurve{"easeOutQuart", unitCurve<easing::quarticOut>},
    NamedCurve{"easeInOutQuart", unitCurve<easing::quarticInOut>},
    NamedCurve{"easeInQuint", unitCurve<easing::quinticIn>},
    NamedCurve{"easeOutQuint", unitCurve<easing::quinticOut>},
    NamedCurve{"easeInOutQuint", unitCurve<easing::quinticInOut>},
    NamedCurve{"easeInSine", unitCurve<easing::sinusoidalIn>},
    NamedCurve{"easeOutSine", unitCurve<easing::sinusoidalOut>},
    NamedCurve{"easeInOutSine", unitCurve<easing::sinusoidalInOut>},
    NamedCurve{"easeInExpo", unitCurve<easing::exponentialIn>},
    NamedCurve{"easeOutExpo", unitCurve<easing::exponentialOut>},
    NamedCurve{"easeInOutExpo", unitCurve<easing::exponentialInOut>},
    NamedCurve{"easeInCirc", unitCurve<easing::circularIn>},
    NamedCurve{"easeOutCirc", unitCurve<easing::circularOut>},
    NamedCurve{"easeInOutCirc", unitCurve<easing::circularInOut>},
    NamedCurve{"easeInBack", unitCurve<easing::backIn>},
    NamedCurve{"easeOutBack", unitCurve<easing::backOut>},
    NamedCurve{"easeInOutBack", unitCurve<easing::backInOut>},
    NamedCurve{"easeInElastic", unitCurve<easing::elasticIn>},
    NamedCurve{"easeOutElastic", unitCurve<easing::elasticOut>},
    NamedCurve{"easeInOutElastic", unitCurve<easing::elasticInOut>},
    NamedCurve{"easeInBounce", unitCurve<easing::bounceIn>},
    NamedCurve{"easeOutBounce", unitCurve<easing::bounceOut>},
    NamedCurve{"easeInOutBounce", unitCurve<easing::bounceInOut>},
};

// A linear scan; names must match exactly, case included. The pointer refers to the constant
// table, so it stays valid.
const NamedCurve* findCurve(std::string_view name) {
    for (const auto& c : kCurves) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

bool isEasingName(std::string_view name) { return findCurve(name) != nullptr; }

float ease(std::string_view name, float t) {
    // Written as a negation so that NaN also ends here and gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const NamedCurve* c = findCurve(name);
    if (!c) return t;
    // Stretch the curve over its own end values: the exponential ones stop
    // short of 0 and 1 by about 0.001, and the jump at the ends would show.
    float from = c->run(0), to = c->run(1);
    // With from = 0.001 and to = 1, a raw 0.5005 becomes 0.4995 / 0.999 = 0.5. Only the time is
    // clamped: the back and elastic curves still pass outside 0..1 on the way.
    return (c->run(t) - from) / (to - from);
}

}  // namespace core
