/*
 * Draws one index over the whole list at start and hands that sky to the engine; nothing here
 * changes it again during the scene.
 */
#include "stack/ChangeSkyBox.h"

#include "core/Registration.h"

namespace SandwichStack {

void ChangeSkyBox::onStarted() {
    auto& engine = core::engine();
    engine.setSky(core::at(skyBoxes, engine.random().range(0, static_cast<int>(skyBoxes.size()))));
}

void ChangeSkyBox::describe(core::TypeBuilder<ChangeSkyBox>& t) { t.field("skyBoxes", &ChangeSkyBox::skyBoxes); }

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::ChangeSkyBox, "SandwichStack.ChangeSkyBox");
