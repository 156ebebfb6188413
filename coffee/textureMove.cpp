/*
 * Derives the texture offset from total game time on every frame instead of adding steps, so
 * uneven frame lengths cannot make it drift.
 */
#include "coffee/textureMove.h"

#include "core/Registration.h"

void textureMove::onStarted() { rend = getComponent<core::MeshRenderer>(); }

void textureMove::onFrame() {
    rend->material().textureOffset = {static_cast<float>(core::engine().gameTime()) * scrollSpeed, 0};
}

void textureMove::describe(core::TypeBuilder<textureMove>& t) {
    t.field("scrollSpeed", &textureMove::scrollSpeed).field("rend", &textureMove::rend);
}

SNACKBOX_REGISTER(textureMove, "textureMove");
