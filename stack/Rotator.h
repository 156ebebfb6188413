#pragma once
// Spins its object about its own axes; the camera pivot and the topping machine
// switch it on and off.
#include "core/Game.h"

namespace SandwichStack {

class Rotator : public core::Component {
public:
    core::Vec3 direction{0, 1, 0};
    float spinSpeed = 0;

    void onFrame() override;
    static void describe(core::TypeBuilder<Rotator>& t);
};

}  // namespace SandwichStack
