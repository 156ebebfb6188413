#pragma once
// Flashes its renderer in a highlight colour that fades back to the original.
#include "core/Game.h"

namespace SandwichStack {

class Blinker : public core::Component {
public:
    core::Color highlightColor{1, 1, 1, 1};
    core::Ref<core::MeshRenderer> rend;
    core::Color original{1, 1, 1, 1};

    void onCreated() override;
    void onLateFrame() override;
    void Blink();
    static void describe(core::TypeBuilder<Blinker>& t);
};

}  // namespace SandwichStack
