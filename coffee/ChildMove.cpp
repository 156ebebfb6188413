/*
 * Moves this object sideways toward the x of the object tagged "hand", looked up once at start, by
 * at most speed * frameTime each frame, keeping y and z.
 */
#include "coffee/ChildMove.h"

#include "core/Registration.h"

void ChildMove::onStarted() { Player = core::engine().findWithTag("hand"); }

void ChildMove::onFrame() {
    core::Vec3 p = transform().position();
    core::Vec3 goal{Player->transform().position().x, p.y, p.z};
    transform().setPosition(core::moveTowards(p, goal, speed * core::frameTime()));
}

void ChildMove::describe(core::TypeBuilder<ChildMove>& t) {
    t.field("Player", &ChildMove::Player).field("speed", &ChildMove::speed);
}

SNACKBOX_REGISTER(ChildMove, "ChildMove");
