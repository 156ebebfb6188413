#pragma once
// A label with the number of the level after the one being played, as the
// player counts levels (its stored number plus 2), set whenever it shows.
#include "core/Game.h"

class DisplayNextLevelUI : public core::Component {
public:
    core::Ref<core::UIText> levelDisplayText;

    void onCreated() override { levelDisplayText = getComponent<core::UIText>(); }
    void onStarted() override;
    void onEnabled() override;

    static void describe(core::TypeBuilder<DisplayNextLevelUI>& t);

private:
    void show();
};
