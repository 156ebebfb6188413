// expect-error: markDead
// Killing a found component without destroy would skip its hooks.
#include "core/Game.h"

void killWithoutDestroy() {
    if (auto* camera = core::engine().findFirst<core::Camera>()) camera->markDead();
}
