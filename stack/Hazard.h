#pragma once
// Names an obstacle for the player: the lose panel says which one took the
// last piece. It sits on the obstacle's root; its colliders may be children.
#include <string>

#include "core/Game.h"

namespace SandwichStack {

class Hazard : public core::Component {
public:
    std::string label;

    // The label of the hazard an obstacle collider belongs to, or "" when none
    // of its ancestors carries one.
    static std::string labelOf(const core::GameObject& obstacle);
    static void describe(core::TypeBuilder<Hazard>& t);
};

}  // namespace SandwichStack
