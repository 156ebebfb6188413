/*
 * Drives one cup, loose or carried: contacts and triggers change its state, and the frame step
 * acts on the flags they leave behind. Joining moves a loose cup under the line object, whose
 * child order then decides which cup is last and which ones fall after a hit. Cups share the
 * runner and the finish object through static references, and timed effects run as sequences
 * beside the frame step. A cup can leave the line while a sequence is waiting, so the ripple and
 * settle look up the parent again after each wait.
 */
#include "coffee/nailCtr.h"

#include <string>

#include "coffee/ChildMove.h"
#include "coffee/PlayerTigger.h"
#include "coffee/SpillCause.h"
#include "coffee/StationSteps.h"
#include "coffee/UiManager.h"
#include "coffee/brushctr.h"
#include "coffee/playerCtr.h"
#include "coffee/rotatobstackle.h"
#include "coffee/stickCtr.h"
#include "core/Registration.h"
#include "shell/AdsManager.h"
#include "shell/Feedback.h"
#include "shell/SkipLevelSteps.h"
#include "shell/SoundManager.h"

namespace {
constexpr float kSoldGlideSpeed = 0.5f;
// A distance per frame, not per second, unlike the glide speed above.
constexpr float kFallStep = 0.001f;
constexpr float kFallenLifetime = 10.0f;
constexpr float kJoinSpacing = 0.1f;
// Only the first 18 cups of the line get a sway speed by their place.
constexpr int kSwayIndexedCups = 18;
constexpr float kSwaySpeedPerIndex = 0.1f;
constexpr int kSaleCash = 10;
constexpr float kPopUpSeconds = 1.3f;
constexpr float kRippleStep = 0.08f;
constexpr float kSettleSeconds = 0.8f;
constexpr float kCashEffectSeconds = 0.9f;
constexpr float kWinPanelDelay = 5.0f;
constexpr float kBrushTilt = -15.0f;
constexpr float kShrinkSeconds = 0.25f;

// Sound is optional: without a sound manager the request is dropped.
void play(const std::string& sound) {
    if (SoundManager::instance) SoundManager::instance->Play(sound);
}

void lightImpact() {
    if (core::HapticsController::instance) core::HapticsController::instance->lightImpact();
}

void setStart(core::GameObject& cup, bool value) {
    core::Ref<core::Animator>(cup.getComponent<core::Animator>())->setBool("start", value);
}

// The object must carry a nailCtr. Callers rely on the line's children from index 1 on being cups.
nailCtr& cupOf(core::GameObject& obj) { return *core::Ref<nailCtr>(obj.getComponent<nailCtr>()); }

int siblingIndex(const core::GameObject& obj) {
    const core::GameObject* parent = obj.parent();
    // Zero is also the index of the first child, so the result alone does not tell a detached
    // object from the main cup.
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i)
        if (&parent->child(i) == &obj) return i;
    return 0;
}
}  // namespace

void nailCtr::onStarted() {
    isTemp = false;
    isCoffee = false;
    isSell = false;
}

void nailCtr::onFrame() {
    const float dt = core::frameTime();
    core::Transform& cup = transform();
    if (isSell) {
        // The goal is read afresh each frame, so the sold cup follows it if it moves. A frame of
        // 0.02 s brings the cup at most 0.01 units closer.
        core::Vec3 goal = playerCtr::_playerCtr->CupPos->transform().position();
        cup.setPosition(core::moveTowards(cup.position(), goal, kSoldGlideSpeed * dt));
    }
    if (nailgetdown) {
        // As a trigger the box no longer blocks other bodies while the cup sinks. Detaching at the
        // end of this block takes the cup out of the line's child list, so the line's count and
        // indexes change from here on.
        core::Ref<core::BoxCollider>(getComponent<core::BoxCollider>())->isTrigger = true;
        cup.translate({0, -kFallStep, 0});
        core::engine().destroy(gameObject(), kFallenLifetime);
        cup.setParent(nullptr, true);
    }
    if (wingame) {
        core::Vec3 w = wintr->position();
        // Carries the win object along by the distance the cup has covered in z since touching it.
        // If b.z is 20 and v.z is 18, a cup now at 18.5 puts the object at 20.5; its x and y stay
        // as they are.
        wintr->setPosition({w.x, w.y, b.z + (cup.position().z - v.z)});
    }
    if (PlayerTigger::_PlayerTigger->isLevelComplete) {
        // Every cup polls this shared flag, so it is lowered before anything else: the first cup
        // to see it starts the win flow and the others find it false.
        PlayerTigger::_PlayerTigger->isLevelComplete = false;
        core::Ref<UiManager> ui = core::engine().findFirst<UiManager>();
        ui->levelWon();
        ui->effectwin->setActive(true);
        shell::playSound("confetti");
        play("con");
        play("win");
        core::log::info("111111111");
        startSequence(wingameanim(), "wingameanim");
    }
}

void nailCtr::onCollisionBegan(const core::Contact& contact) {
    core::GameObject& other = *contact.gameObject;
    // The tag of the parent tells a loose cup from a carried one. Once a cup hangs under an object
    // tagged "Player", touching it again does not count it twice.
    if (other.compareTag("nail") && !core::Ref<core::GameObject>(other.parent())->compareTag("Player")) join(other);
    if (other.compareTag("obstacle")) hitObstacle(other);
    if (other.compareTag("stick")) {
        // Stops the sticker's own travel in stickCtr::onFrame; otherwise it would slide on across
        // the cup after being attached.
        core::Ref<stickCtr>(other.getComponent<stickCtr>())->stickmove = true;
        other.transform().setParent(&transform());
        core::Random& random = core::engine().random();
        float x = random.range(-0.0065f, 0.009f);
        float z = random.range(0.014f, 0.07f);
        // Set after the change of parent, because the random spot is meant in the cup's local
        // space. The fixed height keeps stickers level while x and z scatter them.
        other.transform().setLocalPosition({x, 0.0145f, z});
    }
    if (other.compareTag("brush")) {
        // The brush is only the part that touches; its parent holds the material and is the object
        // that tilts.
        core::GameObject& station = *core::Ref<core::GameObject>(other.parent());
        core::Ref<core::MeshRenderer>(gameObject().getComponentInChildren<core::MeshRenderer>())
            ->setSharedMaterial(core::Ref<brushctr>(station.getComponent<brushctr>())->mat);
        station.transform().setEulerAngles({kBrushTilt, 0, 0});
    }
    if (other.compareTag("win")) {
        // Records where both objects were at the moment of contact. The frame step measures the
        // cup's progress from these two positions, so they must be taken together.
        wingame = true;
        wintr = &other.transform();
        b = other.transform().position();
        v = transform().position();
    }
}

void nailCtr::onCollisionEnded(const core::Contact& contact) {
    // Sets the angles to zero instead of undoing the tilt, so the station is expected to rest
    // unrotated.
    if (contact.gameObject && contact.gameObject->compareTag("brush"))
        core::Ref<core::GameObject>(contact.gameObject->parent())->transform().setEulerAngles({0, 0, 0});
}

void nailCtr::updatePopUp() {
    playerCtr& runner = *playerCtr::_playerCtr;
    // Shows what was gained since the pop-up was last hidden, not the whole value of the line.
    runner.CountTxtAnim->setText(std::to_string(runner.cupCountAnim) + "$");
}

// Adds a loose cup to this cup's line, renumbers the sway, moves the last-cup mark and starts the
// pop-up and the ripple. This cup must already have a parent, as that parent becomes the line.
void nailCtr::join(core::GameObject& cup) {
    playerCtr& runner = *playerCtr::_playerCtr;
    runner.cupCount += 1;
    runner.cupCountAnim += 1;
    play("col");
    updatePopUp();
    core::GameObject& line = *core::Ref<core::GameObject>(gameObject().parent());
    core::log::info("Child" + std::to_string(line.childCount()));
    core::Ref<ChildMove>(cup.getComponent<ChildMove>())->setEnabled(true);
    cup.transform().setParent(&line.transform());
    core::Vec3 p = transform().position();
    // The spot is measured from the cup that was touched, 0.1 further along z, and not from the
    // end of the line.
    cup.transform().setPosition({p.x, p.y, p.z + kJoinSpacing});
    // Index 0 is skipped because the main cup sits there. The mark is cleared on all cups behind
    // it first, so that just one holds it afterwards. Sway speed grows with the place: cup 5 gets
    // 0.5 and cup 18 gets 1.8, while cups beyond that keep the speed they have.
    for (int i = 1; i < line.childCount(); ++i) {
        core::GameObject& member = line.child(i);
        cupOf(member).isLast = false;
        if (i <= kSwayIndexedCups)
            core::Ref<ChildMove>(member.getComponent<ChildMove>())->speed = kSwaySpeedPerIndex * static_cast<float>(i);
    }
    cupOf(line.child(line.childCount() - 1)).isLast = true;
    startSequence(CupCountAnimDisable(), "CupCountAnimDisable");
    startSequence(CupAnimEnable(), "CupAnimEnable");
    startSequence(CupAnimDisable(), "CupAnimDisable");
}

// Handles the loss of a cup. A hit on the main cup also ends the run, but the steps below still
// follow, so the main cup leaves the line and every cup behind it falls.
void nailCtr::hitObstacle(core::GameObject& obstacle) {
    if (mainNail) {
        core::Ref<playerCtr>(core::Ref<core::GameObject>(gameObject().parent())->getComponent<playerCtr>())->gamerun =
            false;
        core::Ref<UiManager> ui = core::engine().findFirst<UiManager>();
        ui->loseGame = true;
        ui->spilledOn(SpillCause::of(obstacle));
    }
    // Index and line are read before leaveLine, which clears the parent both depend on.
    const int index = siblingIndex(gameObject());
    core::log::info(std::to_string(index));
    core::GameObject& line = *core::Ref<core::GameObject>(gameObject().parent());
    if (index < line.childCount()) {
        play("hit");
        shell::shakeCamera();
        // The cups behind are only flagged here and detach in their own frame step, so the child
        // list does not shrink while the loop walks it. With six children and a hit at index 2,
        // children 3, 4 and 5 fall.
        for (int j = index + 1; j < line.childCount(); ++j) cupOf(line.child(j)).nailgetdown = true;
    }
    // This is only a request: the obstacle bursts in its own frame step and lowers the flag there.
    core::Ref<rotatobstackle>(obstacle.getComponent<rotatobstackle>())->onetimenail = true;
    leaveLine();
    lightImpact();
}

// A cup lost to an obstacle leaves the line at once and shrinks away where it
// was hit, rather than vanishing from one frame to the next.
void nailCtr::leaveLine() {
    // Switched off first, so the shrinking cup cannot hit or join anything more.
    if (auto* box = getComponent<core::BoxCollider>()) box->setEnabled(false);
    transform().setParent(nullptr, true);
    // The delay equals the length of shrinkAway, so the object goes when its scale is close to
    // zero.
    core::engine().destroy(gameObject(), kShrinkSeconds);
    startSequence(shrinkAway(), "shrinkAway");
}

core::Sequence nailCtr::shrinkAway() {
    // Taken after the cup has left its parent, so it is the scale that holds outside the line.
    // Halfway through, at 0.125 s, the factor is 1 - 0.125 / 0.25 = 0.5.
    const core::Vec3 full = transform().localScale();
    for (float t = 0; t < kShrinkSeconds; t += core::frameTime()) {
        transform().setLocalScale(full * (1 - t / kShrinkSeconds));
        co_await core::nextFrame();
    }
}

// Shared by the lid, coffee and sleeve stations. A guard is raised so that the station works once
// per cup; a null guard lets the same cup be served again. The value goes both to the lasting
// count and to the pop-up total.
void nailCtr::fill(bool* guard, int value, core::Ref<core::GameObject>& part, const char* line) {
    if (guard) *guard = true;
    playerCtr& runner = *playerCtr::_playerCtr;
    runner.cupCount += value;
    runner.cupCountAnim += value;
    updatePopUp();
    core::log::info(line);
    startSequence(CupCountAnimDisable(), "CupCountAnimDisable");
    part->setActive(true);
    shell::squash(gameObject(), 0.2f);
    setStart(gameObject(), true);
    startSequence(CupAnimDisable(), "CupAnimDisable");
    lightImpact();
}

void nailCtr::reachEndLine(core::GameObject& endline) {
    playerCtr& runner = *playerCtr::_playerCtr;
    runner.CameraAnim->setBool("cameraup", true);
    // Disabled at the first touch, so the cups that follow do not run this again.
    core::Ref<core::BoxCollider>(endline.getComponent<core::BoxCollider>())->setEnabled(false);
    // Steering stops while forward motion goes on at a fixed pace.
    runner.speed = 0;
    runner.speedForward = 0.7f;
    core::Transform& line = runner.Player->transform();
    core::Vec3 p = line.position();
    // Only x changes: the line snaps sideways to the finish lane and keeps its height and
    // progress.
    line.setPosition({runner.PlayerPositionSet->transform().position().x, p.y, p.z});
    lightImpact();
}

// Sells this cup once. The caller lets through only the cup marked last and never the main one, so
// the line is sold off from the back.
void nailCtr::sell() {
    core::Ref<core::BoxCollider>(getComponent<core::BoxCollider>())->setEnabled(false);
    // Detached so that the line's motion does not add to the glide towards the counter. It also
    // has to precede the child count below, which must no longer include this cup.
    transform().setParent(nullptr, true);
    core::Ref<ChildMove>(getComponent<ChildMove>())->setEnabled(false);
    isSell = true;
    startSequence(CashAnimFun(), "CashAnimFun");
    core::GameSettings stored = core::settings();
    // Stored before the finish object is told to show the cash, so that the new total is there to
    // be read.
    stored.setInt("TotalCash", stored.getInt("TotalCash") + kSaleCash);
    PlayerTigger::_PlayerTigger->showStoredCash();
    shell::flyToCounter(transform().position(), PlayerTigger::_PlayerTigger->CountCashTxt->gameObject(), 1,
                        "common_cash");
    if (UiManager* ui = core::engine().findFirst<UiManager>()) ui->cupServed();
    core::GameObject& line = *playerCtr::_playerCtr->Player;
    // With c starting at 0 and four cups left in the line, this passes 4 - 1 = 3, the index of the
    // last remaining child.
    c -= 1;
    coffee::markLineEnd(line, line.childCount() + c);
}

void nailCtr::onTriggerEntered(core::Collider& other) {
    if (other.compareTag("temp") && !isTemp) fill(&isTemp, 1, Lid, "aaaaaaaa");
    if (other.compareTag("coffee") && !isCoffee) fill(&isCoffee, 2, coffee, "coffee");
    if (other.compareTag("sleve")) fill(nullptr, 1, sleve, "sleve");
    if (other.compareTag("endline")) reachEndLine(other.gameObject());
    // A sticker's collider belongs to its cup's body, so the cup can meet the
    // same sell trigger once per sticker: it is sold only the first time.
    if (other.compareTag("sell") && isLast && !mainNail && !isSell) sell();
    // Zero means no look station was touched. The others use entries 1 to 3 of Cupmaterial, so the
    // list needs at least four entries and entry 0 is not used here.
    int look = other.compareTag("cupChange")    ? 1
               : other.compareTag("cupChange1") ? 2
               : other.compareTag("cupChange2") ? 3
                                                : 0;
    if (look > 0)
        core::Ref<core::MeshRenderer>(gameObject().getComponentInChildren<core::MeshRenderer>())
            ->setSharedMaterial(core::at(playerCtr::_playerCtr->Cupmaterial, look));
}

void nailCtr::GiveReward() { core::log::info("ads"); }

core::Sequence nailCtr::CupCountAnimDisable() {
    // Despite its name, this sequence first shows the pop-up and hides it 1.3 s later.
    playerCtr::_playerCtr->CountTxtAnimObject->setActive(true);
    co_await core::wait(kPopUpSeconds);
    // The total restarts only when the pop-up goes. A cup joined for 1 and filled with coffee for
    // 2 within that time therefore reads "3$".
    playerCtr::_playerCtr->cupCountAnim = 0;
    playerCtr::_playerCtr->CountTxtAnimObject->setActive(false);
}

// A cup knocked out of the line mid-ripple has no line left to animate: its
// ripple and settle end there.
core::Sequence nailCtr::CupAnimEnable() {
    // Passes along the line from the cup behind the main one, 0.08 s per cup. Five such cups take
    // 0.4 s, which ends before the settle at 0.8 s.
    for (int i = 1;; ++i) {
        core::GameObject* line = gameObject().parent();
        if (!line || i >= line->childCount()) co_return;
        setStart(line->child(i), false);
        co_await core::wait(kRippleStep);
        // Looked up again because the wait gives other cups time to leave and this one time to be
        // detached; the old pointer and count may no longer hold.
        line = gameObject().parent();
        if (!line || i >= line->childCount()) co_return;
        setStart(line->child(i), true);
    }
}

core::Sequence nailCtr::CupAnimDisable() {
    // Started together with the ripple or a fill, it waits first and then lowers "start" on the
    // cups behind the main one.
    co_await core::wait(kSettleSeconds);
    core::GameObject* line = gameObject().parent();
    if (!line) co_return;
    for (int i = 1; i < line->childCount(); ++i) setStart(line->child(i), false);
}

core::Sequence nailCtr::CashAnimFun() {
    PlayerTigger& finish = *PlayerTigger::_PlayerTigger;
    finish.cashAnim1->setActive(true);
    finish.cashAnim2->setActive(true);
    finish.cashAnim3->setActive(true);
    co_await core::wait(kCashEffectSeconds);
    // The finish object is fetched again after the wait instead of reusing the reference taken
    // before it.
    PlayerTigger::_PlayerTigger->cashAnim1->setActive(false);
    PlayerTigger::_PlayerTigger->cashAnim2->setActive(false);
    PlayerTigger::_PlayerTigger->cashAnim3->setActive(false);
}

core::Sequence nailCtr::wingameanim() {
    co_await core::wait(kWinPanelDelay);
    // The panel comes before the advert, so it appears even when there is no ads manager.
    core::Ref<UiManager>(core::engine().findFirst<UiManager>())->winpanel->setActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
    shell::setSkipLevelArmed(false);
}

void nailCtr::describe(core::TypeBuilder<nailCtr>& t) {
    t.field("Lid", &nailCtr::Lid)
        .field("sleve", &nailCtr::sleve)
        .field("coffee", &nailCtr::coffee)
        .field("mainNail", &nailCtr::mainNail)
        .field("nailgetdown", &nailCtr::nailgetdown)
        .field("isSell", &nailCtr::isSell)
        .field("wintr", &nailCtr::wintr)
        .field("wingame", &nailCtr::wingame)
        .field("isLast", &nailCtr::isLast)
        .field("v", &nailCtr::v)
        .field("b", &nailCtr::b)
        .field("isTemp", &nailCtr::isTemp)
        .field("isCoffee", &nailCtr::isCoffee)
        .field("c", &nailCtr::c)
        .op("GiveReward", &nailCtr::GiveReward);
}

SNACKBOX_REGISTER(nailCtr, "nailCtr");
