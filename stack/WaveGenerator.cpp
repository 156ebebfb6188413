/*
 * Moves its object along world x by setting it each frame to the starting x plus a sine of a
 * growing angle.
 */
#include "stack/WaveGenerator.h"

#include <cmath>

#include "core/Registration.h"

namespace SandwichStack {

void WaveGenerator::onStarted() { originalX = transform().position().x; }

void WaveGenerator::onFrame() {
    // Scaling by frame time makes frequency radians per second: at 2, a full swing takes about 3.1
    // seconds at any frame rate.
    angle += core::frameTime() * frequency;
    core::Vec3 p = transform().position();
    transform().setPosition({originalX + std::sin(angle) * amplitude, p.y, p.z});
}

void WaveGenerator::describe(core::TypeBuilder<WaveGenerator>& t) {
    t.field("amplitude", &WaveGenerator::amplitude)
        .field("frequency", &WaveGenerator::frequency)
        .field("angle", &WaveGenerator::angle)
        .field("originalX", &WaveGenerator::originalX);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::WaveGenerator, "SandwichStack.WaveGenerator");
