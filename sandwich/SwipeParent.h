#pragma once
// Keeps an object under the pointer while it is dragged: it slides in the
// plane parallel to the screen at the depth where it was grabbed.
#include "core/Game.h"

namespace Sandwich {

class SwipeParent : public core::Component {
public:
    // The object's screen position at the press; z is the drag depth.
    core::Vec3 screenPoint{0, 0, 0};
    // Object position minus the world point under the pointer at the press.
    core::Vec3 offset{0, 0, 0};

    void onPointerPressed() override;
    void onPointerDragged() override;

    static void describe(core::TypeBuilder<SwipeParent>& t);
};

}  // namespace Sandwich
