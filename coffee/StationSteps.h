#pragma once
// Steps that several track stations share: an arm taking a cup out of the
// line, and an obstacle bursting into pieces.
#include <vector>

#include "core/Game.h"

namespace coffee {

// Puts a copy of `cup` into the arm's hand at `clonePos` (no collisions, no
// sway) and deactivates the cup itself, which stays in the line. Returns the copy.
core::GameObject& takeCupIntoArm(core::GameObject& cup, core::GameObject& clonePos);

// Throws five random pieces out of `at`, each with an upward force.
void burstPieces(const std::vector<core::TemplateRef>& parts, core::Transform& at);

// Marks the end of the line after a cup left it: clears `isLast` on children
// 1..n-2 of the line and sets it on child `lastIndex`.
void markLineEnd(core::GameObject& line, int lastIndex);

}  // namespace coffee
