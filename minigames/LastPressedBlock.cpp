#include "minigames/LastPressedBlock.h"

#include "core/Registration.h"

#include "shell/Feedback.h"
#include "minigames/TowerGame.h"

core::Ref<JengaControl> LastPressedBlock::pressedLast;

void LastPressedBlock::onPointerPressed() {
    auto* game = core::engine().findFirst<TowerGame>();
    auto* block = getComponent<JengaControl>();
    if (!block) {
        if (game) game->refuse(gameObject());
        return;
    }
    pressedLast = block;
    if (game) game->noteMove(gameObject(), false);
}

void LastPressedBlock::PlaceOnTop() {
    if (!pressedLast) return;
    JengaControl& block = *pressedLast;
    // One press of a block sends it up once: the block waits a second before it
    // moves, and a second tap meanwhile would count it as another placement.
    pressedLast = {};
    shell::playSound("whoosh");
    if (auto* game = core::engine().findFirst<TowerGame>()) game->noteMove(block.gameObject(), true);
    block.ResetMove();
    if (auto* body = block.getComponent<core::Rigidbody>()) body->isKinematic = true;
    if (auto* box = block.getComponent<core::BoxCollider>()) box->setEnabled(false);
}

void LastPressedBlock::describe(core::TypeBuilder<LastPressedBlock>& t) {
    t.op("PlaceOnTop", &LastPressedBlock::PlaceOnTop);
}

SNACKBOX_REGISTER(LastPressedBlock, "LastPressedBlock");
