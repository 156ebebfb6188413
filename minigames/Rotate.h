#pragma once
// Spins its object about the world vertical axis at a fixed rate, holding the
// starting x and z angles.
#include "core/Game.h"

class Rotate : public core::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    // World Euler angles; y grows without wrapping.
    core::Vec3 angle{0, 0, 0};

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<Rotate>& t);
};
