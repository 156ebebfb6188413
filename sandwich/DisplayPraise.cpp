/*
 * Enabling looks up the UIText on the same object, replacing whatever levelDisplayText held, then
 * writes in the entry of messages at a randomly drawn index.
 */
#include "sandwich/DisplayPraise.h"

#include "core/Registration.h"

void DisplayPraise::onEnabled() {
    levelDisplayText = getComponent<core::UIText>();
    int pick = core::engine().random().range(0, static_cast<int>(messages.size()));
    levelDisplayText->setText(core::at(messages, pick));
}

void DisplayPraise::describe(core::TypeBuilder<DisplayPraise>& t) {
    t.field("messages", &DisplayPraise::messages).field("levelDisplayText", &DisplayPraise::levelDisplayText);
}

SNACKBOX_REGISTER(DisplayPraise, "DisplayPraise");
