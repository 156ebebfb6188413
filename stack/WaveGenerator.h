#pragma once
// Swings its object from side to side along world x.
#include "core/Game.h"

namespace SandwichStack {

class WaveGenerator : public core::Component {
public:
    float amplitude = 2;
    float frequency = 2;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<WaveGenerator>& t);

private:
    float angle = 0;  // radians
    float originalX = 0;
};

}  // namespace SandwichStack
