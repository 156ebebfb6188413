#pragma once
// A camera that looks at, and closes on, a point ahead of a moving target.
#include "core/Game.h"

namespace SandwichStack {

class ExtrapolationCamera : public core::Component {
public:
    core::Ref<core::Transform> target;
    float extrapolation = 10;
    float smoothness = 0.8f;
    float linearSpeed = 1;
    float rotationalSpeed = 1;
    float distanceFromTarget = 4;

    void onStarted() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void Teleport(core::Vec3 position, core::Quat rotation);
    static void describe(core::TypeBuilder<ExtrapolationCamera>& t);

private:
    core::Vec3 lastPosition{0, 0, 0};
    core::Vec3 extrapolatedPos{0, 0, 0};
};

}  // namespace SandwichStack
