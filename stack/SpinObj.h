#pragma once
// A prop that turns at a random speed, one way or the other with equal chance.
#include "core/Game.h"

namespace SandwichStack {

class SpinObj : public core::Component {
public:
    core::Vec3 direction{0, 1, 0};

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<SpinObj>& t);

private:
    int rand = 0;
    float currentSpeed = 0;
};

}  // namespace SandwichStack
