#pragma once
// Pulls a carried cup sideways toward the character's hand, so the line sways
// behind the hand; outer cups are given higher speeds and catch up faster.
#include "core/Game.h"

class ChildMove : public core::Component {
public:
    core::Ref<core::GameObject> Player;
    float speed = 0;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<ChildMove>& t);
};
