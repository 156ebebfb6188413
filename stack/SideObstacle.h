#pragma once
// A side obstacle whose rod sticks out at a random height.
#include "core/Game.h"

namespace SandwichStack {

class SideObstacle : public core::Component {
public:
    void onStarted() override;
    static void describe(core::TypeBuilder<SideObstacle>& t);

private:
    core::Ref<core::GameObject> rod;
    float minVal = 0;
    float maxVal = 0;
};

}  // namespace SandwichStack
