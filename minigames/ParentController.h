#pragma once
// Sits on the tower and counts the blocks placed in its top layer.
#include "core/Game.h"

class ParentController : public core::Component {
public:
    // Blocks placed in the current top layer minus one; the initial 3 makes
    // the first placement open a new layer.
    int childCounter = 3;

    static void describe(core::TypeBuilder<ParentController>& t);
};
