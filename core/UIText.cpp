/*
 * Has the announcer service, where the engine has one, watch a label while it is enabled, and
 * registers the label's fields for scenes.
 */
#include "core/UIText.h"

#include "core/Engine.h"
#include "core/Registry.h"
#include "core/UIAnnouncer.h"

namespace core {

void UIText::onEnabled() {
    if (announce)
        if (auto* announcer = engine().findService<UIAnnouncer>()) announcer->watch(*this);
}

// Does not test `announce`: the flag is public and may have been cleared since the label was
// enabled.
void UIText::onDisabled() {
    if (auto* announcer = engine().findService<UIAnnouncer>()) announcer->unwatch(*this);
}

void UIText::describe(TypeBuilder<UIText>& t) {
    t.field("text", &UIText::text_)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment)
        .field("outline", &UIText::outline)
        .field("outlineColor", &UIText::outlineColor)
        .field("shadow", &UIText::shadow)
        .field("announce", &UIText::announce);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIText, "UIText");
