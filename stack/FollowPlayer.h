#pragma once
// The runner's camera: centres on the runner's x, keeps its own height and
// trails by the distance it started at.
#include "core/Game.h"

namespace SandwichStack {

class FollowPlayer : public core::Component {
public:
    core::Ref<core::GameObject> target;
    float followSpeed = 0;

    void onStarted() override;
    void onLateFrame() override;
    static void describe(core::TypeBuilder<FollowPlayer>& t);

private:
    core::Vec3 offSet{0, 0, 0};
};

}  // namespace SandwichStack
