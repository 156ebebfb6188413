#pragma once
// Gives its object a random heading at the start, keeping its tilt.
#include "core/Game.h"

namespace SandwichStack {

class StartRot : public core::Component {
public:
    void onStarted() override;
    static void describe(core::TypeBuilder<StartRot>& t);
};

}  // namespace SandwichStack
