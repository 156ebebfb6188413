#pragma once
// Opens a gate when cream reaches it.
#include "core/Game.h"

namespace SandwichStack {

class GateAnimation : public core::Component {
public:
    core::Ref<core::Animator> GateAnim;

    void onTriggerEntered(core::Collider& other) override;
    static void describe(core::TypeBuilder<GateAnimation>& t);
};

}  // namespace SandwichStack
