/*
 * Takes a piece out of the manager's pile when it first hits an obstacle or the finish; both paths
 * set once, so later contacts change nothing. An obstacle hit lowers the count, reports the
 * hazard, drops the piece and lets the pile settle. A finish hit leaves the count alone, and the
 * piece that empties the pile stops the run and starts the win.
 */
#include "stack/PanCakeMove.h"

#include <algorithm>

#include "core/Registration.h"
#include "shell/Feedback.h"
#include "stack/FollowPlayer.h"
#include "stack/GameManager.h"
#include "stack/Hazard.h"
#include "stack/UIManager.h"

namespace SandwichStack {

void PanCakeMove::onStarted() {
    auto& engine = core::engine();
    uman = engine.findFirst<UIManager>();
    aman = engine.findFirst<AudioManager>();
    manager = engine.findFirst<GameManager>();
    isCamPos = false;
}

void PanCakeMove::onFrame() {
    if (!isCamPos) return;
    core::Transform& camera = manager->cam->transform();
    // Moves at most 3 units per second, so a camera 6 units away needs about two seconds.
    camera.setPosition(
        core::moveTowards(camera.position(), manager->camPos->transform().position(), 3 * core::frameTime()));
}

void PanCakeMove::leavePile() {
    if (aman) aman->PlaySound(1, 0.8f);
    transform().setParent(nullptr, true);
    auto& pile = manager->panCakes;
    core::GameObject* self = &gameObject();
    // Compares addresses, so just this object is removed. The callers rely on the list being up to
    // date when they settle the pile or test it for empty.
    pile.erase(std::remove_if(pile.begin(), pile.end(), [self](const auto& piece) { return piece.raw() == self; }),
               pile.end());
}

void PanCakeMove::onCollisionBegan(const core::Contact& contact) {
    const core::GameObject& other = *contact.gameObject;
    if (other.compareTag("Obstacle") && !once) {
        shell::shakeCamera();
        leavePile();
        once = true;
        ScoreUpdate();
        manager->noteKnock(Hazard::labelOf(other));
        fallAway();
        // Comes after leavePile, so the pile being settled no longer holds this piece.
        manager->settlePile();
    }
    if (other.compareTag("Finish") && !once) {
        uman->isFinish = true;
        leavePile();
        once = true;
        if (manager->panCakes.empty()) {
            manager->slideSpeed = 0;
            manager->forwardSpeed = 0;
            // From here on onFrame glides the camera to camPos, so the follower's speed is set to
            // zero as well.
            isCamPos = true;
            manager->cam->getComponent<FollowPlayer>()->followSpeed = 0;
            WaitAndWin();
        }
    }
}

// Knocked off, the piece drops out of the run under gravity, meeting nothing
// on its way, and is removed.
void PanCakeMove::fallAway() {
    if (auto* body = getComponent<core::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->detectCollisions = false;
    }
    core::engine().destroy(gameObject(), kFallSeconds);
}

void PanCakeMove::ScoreUpdate() {
    --manager->Count;
    uman->CountTxt->setText(std::to_string(manager->Count));
}

void PanCakeMove::WaitAndWin() { startSequence(winSequence(), "WaitAndWin"); }

core::Sequence PanCakeMove::winSequence() {
    core::Transform& characters = *manager->EndChars;
    for (int i = 0; i < characters.childCount(); ++i)
        if (auto* animator = characters.child(i).gameObject().getComponent<core::Animator>())
            animator->setBool("endClap", true);
    // The clapping gets one second before winner is set. UIManager then waits 1.5 seconds more, so
    // the win panel opens about 2.5 seconds after the last piece lands.
    co_await core::wait(1.0f);
    uman->winner = true;
}

void PanCakeMove::onDisabled() {
    // A piece torn down with its scene is still active and enabled: no puff then.
    if (isActiveAndEnabled()) return;
    core::engine().clone(poof.get(), &transform());
}

void PanCakeMove::describe(core::TypeBuilder<PanCakeMove>& t) {
    t.field("poof", &PanCakeMove::poof)
        .field("manager", &PanCakeMove::manager)
        .field("uman", &PanCakeMove::uman)
        .field("aman", &PanCakeMove::aman)
        .field("once", &PanCakeMove::once)
        .field("isCamPos", &PanCakeMove::isCamPos)
        .op("ScoreUpdate", &PanCakeMove::ScoreUpdate)
        .op("WaitAndWin", &PanCakeMove::WaitAndWin);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::PanCakeMove, "SandwichStack.PanCakeMove");
