/*
 * Computes the runner's sideways steps from pointer or keys, clamped to the track width, and picks
 * the piece the climb heads for.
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
    // The next frame measures from here, so a pointer held still gives zero travel.
    presspos = actualpos;
}

void steerRunnerByKeys(core::Transform& runner) {
    const core::Input& in = core::input();
    int direction = (in.keyHeld("right") ? 1 : 0) - (in.keyHeld("left") ? 1 : 0);
    if (direction == 0) return;
    core::Vec3 p = runner.position();
    // A width of 0.3 in 0.8 s is 0.375 per second, or 0.00625 in a frame of 1/60 s.
    float x = p.x + float(direction) * (2 * kTrackHalfWidth / kKeySteerSeconds) * core::frameTime();
    runner.setPosition({std::clamp(x, -kTrackHalfWidth, kTrackHalfWidth), p.y, p.z});
}

core::GameObject& riseTarget(const std::vector<core::Ref<core::GameObject>>& money, int moneyUp) {
    long long index = static_cast<long long>(moneyUp) + kRiseAboveRevealed;
    // With 10 pieces and moneyUp 7, index 12 becomes 9, the top one.
    if (index >= static_cast<long long>(money.size())) index = static_cast<long long>(money.size()) - 1;
    return *core::at(money, index);
}

}  // namespace coffee
