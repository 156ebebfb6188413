#pragma once
// A label that reads "Level N" for the stored level when the scene starts.
#include "core/Game.h"

namespace Sandwich {

class DisplayCurrentLevel : public core::Component {
public:
    core::Ref<core::UIText> levelDisplayText;

    void onCreated() override { levelDisplayText = getComponent<core::UIText>(); }
    void onStarted() override;

    static void describe(core::TypeBuilder<DisplayCurrentLevel>& t);
};

}  // namespace Sandwich
