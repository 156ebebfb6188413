#pragma once
// Movement steps that the runner controllers share: the sideways drag, the
// walk to the finish spot and the climb toward the money tower.
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "core/Ref.h"

namespace coffee {

// Usable track width is -kTrackHalfWidth..kTrackHalfWidth; the run is won at kWinLineZ.
inline constexpr float kTrackHalfWidth = 0.15f;
inline constexpr float kWinLineZ = 12.0f;
inline constexpr float kFinishWalkSpeed = 2.0f;
inline constexpr float kRiseSpeed = 1.1f;
// The climb aims this many pieces above the last revealed one.
inline constexpr int kRiseAboveRevealed = 5;

// Moves `runner` sideways by the pointer's horizontal travel since the
// previous steering frame; the first frame of a press moves nothing.
void steerRunner(core::Transform& runner, core::Vec3& presspos, core::Vec3& actualpos, float speed);

// The tower piece the climb aims at: `MoneyUp` + 5, or the top piece when
// the tower is shorter than that (a shorter tower must still end the climb
// instead of failing every frame).
core::GameObject& riseTarget(const std::vector<core::Ref<core::GameObject>>& money, int moneyUp);

}  // namespace coffee
