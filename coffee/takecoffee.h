#pragma once
// An arm beside the track that takes the first cup entering its reach into
// its hand, once per level.
#include "core/Game.h"

class takecoffee : public core::Component {
public:
    core::Ref<core::Animator> ArmHand;
    bool istake = false;
    core::Ref<core::GameObject> Clonecup;
    core::Ref<core::GameObject> ClonePos;

    void onStarted() override;
    void onTriggerEntered(core::Collider& other) override;
    static void describe(core::TypeBuilder<takecoffee>& t);
};
