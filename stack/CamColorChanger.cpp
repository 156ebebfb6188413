/*
 * Takes the camera on its own object at start and sets its background once, to a randomly drawn
 * entry of the list.
 */
#include "stack/CamColorChanger.h"

#include "core/Registration.h"

namespace SandwichStack {

void CamColorChanger::onStarted() {
    cam = getComponent<core::Camera>();
    // The list's size bounds the draw, so it needs no change when colours are added.
    cam->background = core::at(color, core::engine().random().range(0, static_cast<int>(color.size())));
}

void CamColorChanger::describe(core::TypeBuilder<CamColorChanger>& t) {
    t.field("color", &CamColorChanger::color).field("cam", &CamColorChanger::cam);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::CamColorChanger, "SandwichStack.CamColorChanger");
