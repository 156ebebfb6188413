#pragma once
// Tips the run's camera up toward the serving plate once the follow has let it
// go: the run looks steeply down at the track, the plate ending looks at the
// stack being built. It eases the camera's own pitch, so it keeps working when
// the camera circles under the win's pivot.
#include "core/Game.h"

namespace SandwichStack {

class EndingTilt : public core::Component {
public:
    float pitch = 25;   // degrees below the horizon at the end
    float rate = 1.5f;  // share of the way per second

    void onLateFrame() override;
    static void describe(core::TypeBuilder<EndingTilt>& t);
};

}  // namespace SandwichStack
