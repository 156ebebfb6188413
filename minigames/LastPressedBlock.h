#pragma once
// Scene glue between the tower's blocks and its "Place on top" button. On a
// block, a press makes that block the one pressed last (on a brace, a block
// with no pull, the tower game answers that it stays); the button calls
// PlaceOnTop on any object carrying this component, which sends the block
// pressed last to the top of its tower.
//
// The block travels there as a kinematic body without a collider: its
// straight path from inside the tower would otherwise sweep through the
// blocks already placed on top and knock them off. Its arrival
// (JengaControl::EnablePhysics) gives it both back.
#include "core/Game.h"
#include "minigames/JengaControl.h"

class LastPressedBlock : public core::Component {
public:
    void onPointerPressed() override;
    // Does nothing until a block of the running scene has been pressed since
    // the last placement.
    void PlaceOnTop();
    // Whether a block waits to be placed.
    static bool picked() { return bool(pressedLast); }
    static JengaControl* pickedBlock() { return pressedLast.getOrNull(); }
    static void describe(core::TypeBuilder<LastPressedBlock>& t);

private:
    // Shared by every copy: there is one pointer, so one block pressed last.
    // It goes dead with its scene.
    static core::Ref<JengaControl> pressedLast;
};
