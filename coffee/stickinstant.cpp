/*
 * Counts down and clones the sticker template under itself at a random spot.
 */
#include "coffee/stickinstant.h"

#include "core/Registration.h"

namespace {
constexpr float kInterval = 0.1f;
}

void stickinstant::onFrame() {
    timerinst -= core::frameTime();
    if (timerinst > 0) return;
    // Time past zero is dropped: 0.03 left and a 0.05 s frame still give a full 0.1 s wait, and a
    // long frame yields one sticker.
    timerinst = kInterval;
    core::Random& random = core::engine().random();
    float x = random.range(-0.035f, 0.0f);
    float z = random.range(-0.002f, 0.033f);
    core::GameObject& prototype = stick.get();
    core::GameObject& sticker =
        core::engine().clone(prototype, transform().position(), prototype.transform().localRotation(), &transform());
    // Replaces the position given to clone, now relative to this spawner.
    sticker.transform().setLocalPosition({x, 0, z});
}

void stickinstant::describe(core::TypeBuilder<stickinstant>& t) {
    t.field("stick", &stickinstant::stick).field("timerinst", &stickinstant::timerinst);
}

SNACKBOX_REGISTER(stickinstant, "stickinstant");
