#pragma once
// The character's hand trails the stack container, a little to its right.
#include "core/Game.h"

class HandMove : public core::Component {
public:
    core::Ref<core::GameObject> Player;
    float speed = 0;

    void onFrame() override;
    static void describe(core::TypeBuilder<HandMove>& t);
};
