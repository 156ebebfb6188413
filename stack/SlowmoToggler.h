#pragma once
// Switches the whole game between slow motion and normal speed.
#include "core/Game.h"

namespace SandwichStack {

class SlowmoToggler : public core::Component {
public:
    void Slowmo(bool slowmo);
    static void describe(core::TypeBuilder<SlowmoToggler>& t);
};

}  // namespace SandwichStack
