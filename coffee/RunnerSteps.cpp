/*
 * Turns pointer travel into a clamped sideways step and picks the piece to climb to.
 */
#include "coffee/RunnerSteps.h"

#include <algorithm>

namespace coffee {

void steerRunner(core::Transform& runner, core::Vec3& presspos, core::Vec3& actualpos, float speed) {
    core::Input& in = core::input();
    core::Vec3 pointer{in.pointerPosition(), 0};
    if (in.pointerWentDown()) presspos = pointer;
    actualpos = pointer;
    core::Vec3 p = runner.position();
    float x = p.x + (actualpos.x - presspos.x) * core::frameTime() * speed;
    runner.setPosition({std::clamp(x, -kTrackHalfWidth, kTrackHalfWidth), p.y, p.z});
    presspos = actualpos;
}

core::GameObject& riseTarget(const std::vector<core::Ref<core::GameObject>>& money, int moneyUp) {
    // Widened so that a huge moneyUp cannot overflow. With 20 pieces, moneyUp 16 gives 21, which
    // the next line lowers to 19, the last piece.
    long long index = static_cast<long long>(moneyUp) + kRiseAboveRevealed;
    if (index >= static_cast<long long>(money.size())) index = static_cast<long long>(money.size()) - 1;
    return *core::at(money, index);
}

}  // namespace coffee
