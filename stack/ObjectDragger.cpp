/*
 * Moves an object with the pointer in world space, at a fixed screen depth. The press must come
 * first: it stores the depth and the grab offset that every drag then reuses.
 */
#include "stack/ObjectDragger.h"

#include "core/Registration.h"

namespace SandwichStack {

namespace {

core::Camera& mainCamera() {
    core::Camera* camera = core::Camera::main();
    if (!camera) core::throwMissingReference("main camera");
    return *camera;
}

}  // namespace

core::Vec3 ObjectDragger::worldUnderPointer() const {
    core::Vec2 pointer = core::input().pointerPosition();
    return mainCamera().screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void ObjectDragger::onPointerPressed() {
    // Set before the offset, because worldUnderPointer reads its z.
    screenPoint = mainCamera().worldToScreenPoint(transform().position());
    // Without this offset the object's origin would jump to the pointer on the first drag.
    offset = transform().position() - worldUnderPointer();
}

void ObjectDragger::onPointerDragged() { transform().setPosition(worldUnderPointer() + offset); }

void ObjectDragger::describe(core::TypeBuilder<ObjectDragger>& t) {
    t.field("screenPoint", &ObjectDragger::screenPoint).field("offset", &ObjectDragger::offset);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::ObjectDragger, "SandwichStack.ObjectDragger");
