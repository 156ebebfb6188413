#include "stack/ObjectLimit.h"

#include <algorithm>

#include "core/Registration.h"

namespace SandwichStack {

void ObjectLimit::onFrame() {
    core::Vec3 p = transform().localPosition();
    // Written as max-then-min so that an inverted range settles on the upper bound, never throws.
    auto limit = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    transform().setLocalPosition({limit(p.x, minX, maxX), limit(p.y, minY, maxY), limit(p.z, minZ, maxZ)});
}

void ObjectLimit::describe(core::TypeBuilder<ObjectLimit>& t) {
    t.field("minX", &ObjectLimit::minX)
        .field("maxX", &ObjectLimit::maxX)
        .field("minY", &ObjectLimit::minY)
        .field("maxY", &ObjectLimit::maxY)
        .field("minZ", &ObjectLimit::minZ)
        .field("maxZ", &ObjectLimit::maxZ);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::ObjectLimit, "SandwichStack.ObjectLimit");
