/*
 * Keeps the material's starting colour at creation, lets Blink overwrite the colour at once, and
 * pulls it back a little in each late frame.
 */
#include "stack/Blinker.h"

#include "core/Registration.h"

namespace SandwichStack {

void Blinker::onCreated() {
    rend = getComponent<core::MeshRenderer>();
    original = rend->material().color;
}

void Blinker::Blink() { rend->material().color = highlightColor; }

void Blinker::onLateFrame() {
    core::Color& colour = rend->material().color;
    // Closes a share of the remaining gap: a 0.02 s frame takes a tenth, so the fade slows towards
    // its end.
    colour = colour + (original - colour) * (core::frameTime() * 5);
}

void Blinker::describe(core::TypeBuilder<Blinker>& t) {
    t.field("highlightColor", &Blinker::highlightColor)
        .field("rend", &Blinker::rend)
        .field("original", &Blinker::original)
        .op("Blink", &Blinker::Blink);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::Blinker, "SandwichStack.Blinker");
