/*
 * Registers the label's text and styling fields by name.
 */
#include "core/UIText.h"

#include "core/Registry.h"

namespace core {

void UIText::describe(TypeBuilder<UIText>& t) {
    // Bound straight to the private member, as setText() does nothing beyond storing it.
    t.field("text", &UIText::text_)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment)
        .field("outline", &UIText::outline)
        .field("outlineColor", &UIText::outlineColor)
        .field("shadow", &UIText::shadow);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIText, "UIText");
