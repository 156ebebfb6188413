#include "minigames/LastPressedBlock.h"

#include "shell/Feedback.h"

core::Ref<JengaControl> LastPressedBlock::pressedLast;

void LastPressedBlock::onPointerPressed() {
    if (auto* block = getComponent<JengaControl>()) pressedLast = block;
}

void LastPressedBlock::PlaceOnTop() {
    if (!pressedLast) return;
    JengaControl& block = *pressedLast;
    // One press of a block sends it up once: the block waits a second before it
    // moves, and a second tap meanwhile would count it as another placement.
    pressedLast = {};
    shell::playSound("whoosh");
    block.ResetMove();
    if (auto* body = block.getComponent<core::Rigidbody>()) body->isKinematic = true;
    if (auto* box = block.getComponent<core::BoxCollider>()) box->setEnabled(false);
}

void LastPressedBlock::describe(core::TypeBuilder<LastPressedBlock>& t) {
    t.op("PlaceOnTop", &LastPressedBlock::PlaceOnTop);
}

SNACKBOX_REGISTER(LastPressedBlock, "LastPressedBlock");
