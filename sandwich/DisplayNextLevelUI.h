#pragma once
// A label with the number of the level after the stored one, as the player
// counts levels (stored number plus 2), set when it first shows.
#include "core/Component.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "core/UIText.h"

class DisplayNextLevelUI : public core::Component {
public:
    core::Ref<core::UIText> levelDisplayText;

    void onCreated() override { levelDisplayText = getComponent<core::UIText>(); }
    void onStarted() override;

    static void describe(core::TypeBuilder<DisplayNextLevelUI>& t);
};
