#pragma once
// Drags its object with the pointer, at the depth it has on the screen.
#include "core/Game.h"

namespace SandwichStack {

class ObjectDragger : public core::Component {
public:
    void onPointerPressed() override;
    void onPointerDragged() override;
    static void describe(core::TypeBuilder<ObjectDragger>& t);

private:
    core::Vec3 screenPoint{0, 0, 0};
    core::Vec3 offset{0, 0, 0};

    core::Vec3 worldUnderPointer() const;
};

}  // namespace SandwichStack
