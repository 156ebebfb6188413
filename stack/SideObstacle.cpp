/*
 * Places the rod once, at the start, with a random local y between minVal and maxVal; x becomes
 * 3.5 and z 0, whatever the scene had.
 */
#include "stack/SideObstacle.h"

#include "core/Registration.h"

namespace SandwichStack {

void SideObstacle::onStarted() {
    rod->transform().setLocalPosition({3.5f, core::engine().random().range(minVal, maxVal), 0});
}

void SideObstacle::describe(core::TypeBuilder<SideObstacle>& t) {
    t.field("rod", &SideObstacle::rod).field("minVal", &SideObstacle::minVal).field("maxVal", &SideObstacle::maxVal);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::SideObstacle, "SandwichStack.SideObstacle");
