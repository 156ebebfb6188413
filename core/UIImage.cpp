/*
 * Clamps the image's fill and registers its fields.
 */
#include "core/UIImage.h"

#include "core/Registry.h"

namespace core {

void UIImage::setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

void UIImage::describe(TypeBuilder<UIImage>& t) {
    // fillAmount is registered with its setter, so 1.5 written through it becomes 1.
    t.field("color", &UIImage::color)
        .field("sprite", &UIImage::sprite)
        .property("fillAmount", &UIImage::fillAmount, &UIImage::setFillAmount)
        .field("fillMethod", &UIImage::fillMethod);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIImage, "UIImage");
