/*
 * Moves this object by at most speed * frameTime per frame toward Player's x plus a small offset
 * and Player's z, while its own height stays unchanged.
 */
#include "coffee/HandMove.h"

#include "core/Registration.h"

namespace {
constexpr float kHandSideOffset = 0.01f;
}

void HandMove::onFrame() {
    core::Vec3 p = transform().position();
    core::Vec3 runner = Player->transform().position();
    core::Vec3 goal{runner.x + kHandSideOffset, p.y, runner.z};
    transform().setPosition(core::moveTowards(p, goal, speed * core::frameTime()));
}

void HandMove::describe(core::TypeBuilder<HandMove>& t) {
    t.field("Player", &HandMove::Player).field("speed", &HandMove::speed);
}

SNACKBOX_REGISTER(HandMove, "HandMove");
