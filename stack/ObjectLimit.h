#pragma once
// Keeps its object's local position inside a box.
#include "core/Game.h"

namespace SandwichStack {

class ObjectLimit : public core::Component {
public:
    float minX = 0, maxX = 1, minY = 0, maxY = 1, minZ = 0, maxZ = 1;

    void onFrame() override;
    static void describe(core::TypeBuilder<ObjectLimit>& t);
};

}  // namespace SandwichStack
