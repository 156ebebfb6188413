#pragma once
// An arm that takes the last cup of the line and halts the runner for a
// moment while it does.
#include "core/Game.h"

class takecoffeeStop : public core::Component {
public:
    core::Ref<core::Animator> ArmHand;
    bool istake = false;
    core::Ref<core::GameObject> Clonecup;
    core::Ref<core::GameObject> ClonePos;
    // Offset from the line's child count to its new end.
    int b = 0;

    void onStarted() override;
    void onTriggerEntered(core::Collider& other) override;
    static void describe(core::TypeBuilder<takecoffeeStop>& t);

private:
    core::Sequence PlayerWait();
};
