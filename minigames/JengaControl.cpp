/*
 * Moves a tower block through its turn: a press pulls it toward the marker, ResetMove picks its
 * place on top and starts a delayed move, and EnablePhysics runs when that move ends. Blocks share
 * childCounter on the ParentController above them, which says how far the top layer is filled.
 */
#include "minigames/JengaControl.h"

#include <algorithm>

#include "core/Registration.h"
#include "core/Tween.h"
#include "minigames/ParentController.h"
#include "shell/Feedback.h"

void JengaControl::onStarted() { initialZ = transform().position(); }

// Each press covers a tenth of the distance still left: with the marker 10 away, the first moves
// the block 1 and the second 0.9.
void JengaControl::onPointerPressed() {
    shell::playSound("tower_pick");
    core::Vec3 from = transform().localPosition();
    core::Vec3 to = endMarker->localPosition();
    // Local positions written as a world one: they agree for a tower standing
    // unrotated at the origin, which is how the tower scene is laid out.
    transform().setPosition(core::lerp(from, to, kPullFactor));
}

// The order matters: the shared count is copied first because it decides the place, and y must
// hold the current top before a new layer adds its height to it.
void JengaControl::ResetMove() {
    ParentController& counting = tower();
    counter = static_cast<float>(counting.childCounter);
    raiseToHighestBlock();
    takePlaceInTopLayer(counting);
    // Easing left to the facility's default (ease-out exponential).
    core::tweens()
        .moveLocal(gameObject(), {x, y, initialZ.z}, kMoveDuration)
        .setDelay(kMoveDelay)
        .setOnComplete(gameObject(), "EnablePhysics");
}

void JengaControl::EnablePhysics() {
    auto* body = getComponent<core::Rigidbody>();
    if (!body) core::throwMissingReference("Rigidbody on the block");
    // Released only on arrival, since physics would otherwise move the body while the tween does.
    body->isKinematic = false;
    auto* box = getComponent<core::BoxCollider>();
    if (!box) core::throwMissingReference("BoxCollider on the block");
    box->setEnabled(true);
    shell::playSound("tower_place");
    shell::squash(gameObject(), 0.2f);
}

// The search starts at the block itself, and the nearest controller wins.
ParentController& JengaControl::tower() const {
    for (core::GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* found = o->getComponent<ParentController>()) return *found;
    core::throwMissingReference("ParentController on the block or an ancestor");
}

void JengaControl::raiseToHighestBlock() {
    core::Transform* blocks = transform().parent();
    if (!blocks) core::throwMissingReference("parent of the block");
    // Starting from the old y means the result never drops, even if the tower has become lower.
    for (int i = 0; i < blocks->childCount(); ++i) y = std::max(y, blocks->child(i).localPosition().y);
}

void JengaControl::takePlaceInTopLayer(ParentController& counting) {
    if (counter >= 2) {
        // The layer is full: open a new one above, at the block's own x.
        counter = 0;
        counting.childCounter = 0;
        y += kLayerHeight;
        return;
    }
    counter = static_cast<float>(++counting.childCounter);
    x = counter == 1 ? kSideOffset : (counter == 2 ? -kSideOffset : 0);
}

void JengaControl::describe(core::TypeBuilder<JengaControl>& t) {
    t.field("endMarker", &JengaControl::endMarker)
        .field("initialZ", &JengaControl::initialZ)
        .field("x", &JengaControl::x)
        .field("y", &JengaControl::y)
        .field("counter", &JengaControl::counter)
        .op("ResetMove", &JengaControl::ResetMove)
        .op("EnablePhysics", &JengaControl::EnablePhysics);
}

SNACKBOX_REGISTER(JengaControl, "JengaControl");
