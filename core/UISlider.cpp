/*
 * Maps between a slider's value, its 0..1 position and a pointer's screen x.
 */
#include "core/UISlider.h"

#include <algorithm>
#include <cmath>

#include "core/Registry.h"
#include "core/UIRect.h"

namespace core {

float UISlider::fitted(float v) const {
    // Comparisons with NaN are false, so the clamp would let it through.
    if (std::isnan(v)) v = min;
    if (wholeNumbers) v = std::round(v);
    // std::clamp needs ordered bounds, and min may exceed max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float UISlider::normalizedValue() const { return max == min ? 0 : clamp01((value() - min) / (max - min)); }

void UISlider::dragTo(float screenX) {
    ScreenRect r = getComponent<UIRect>() ? getComponent<UIRect>()->screenRect() : ScreenRect{};
    if (r.size.x <= 0) return;
    setValue(min + (max - min) * clamp01((screenX - r.min.x) / r.size.x));
}

void UISlider::describe(TypeBuilder<UISlider>& t) {
    t.field("min", &UISlider::min)
        .field("max", &UISlider::max)
        .property("value", &UISlider::value, &UISlider::setValue)
        .field("wholeNumbers", &UISlider::wholeNumbers)
        .field("interactable", &UISlider::interactable);
}

}  // namespace core

SNACKBOX_REGISTER(core::UISlider, "UISlider");
