#pragma once
// Turns the launcher's display prop about one of its own axes.
#include "core/Game.h"

class PropSpinner : public core::Component {
public:
    core::Vec3 axis{0, 1, 0};
    float degreesPerSecond = 45;

    void onFrame() override;
    static void describe(core::TypeBuilder<PropSpinner>& t);
};
