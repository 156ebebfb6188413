/*
 * A press stores the object's screen depth and its offset from the pointer, and every drag call
 * rebuilds the position from both, so a press has to come first.
 */
#include "sandwich/SwipeParent.h"

#include "core/Registration.h"

namespace Sandwich {

namespace {

core::Camera& mainCamera() { return *core::Ref<core::Camera>(core::Camera::main()); }

core::Vec3 pointerAtDepth(float depth) {
    core::Vec2 pointer = core::input().pointerPosition();
    return {pointer.x, pointer.y, depth};
}

}  // namespace

void SwipeParent::onPointerPressed() {
    core::Camera& camera = mainCamera();
    screenPoint = camera.worldToScreenPoint(transform().position());
    // Needs the depth stored just above. Keeping this gap stops the object from jumping its centre
    // to the pointer.
    offset = transform().position() - camera.screenToWorldPoint(pointerAtDepth(screenPoint.z));
}

void SwipeParent::onPointerDragged() {
    // With an offset of 0.5 in x, a pointer at world x 3 puts the object at 3.5.
    transform().setPosition(mainCamera().screenToWorldPoint(pointerAtDepth(screenPoint.z)) + offset);
}

void SwipeParent::describe(core::TypeBuilder<SwipeParent>& t) {
    t.field("screenPoint", &SwipeParent::screenPoint).field("offset", &SwipeParent::offset);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SwipeParent, "Sandwich.SwipeParent");
