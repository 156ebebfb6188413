/*
 * Drives a run from steering to the served plate. While uman->play holds, each frame moves the
 * runner forward and towards the slider's value, and trigger contacts add pieces to panCakes,
 * whose last element is the top. The "End" trigger clears play and sets endPan; from then on
 * EndPanShift moves the pile to the plate piece by piece, then the camera. The win scene waits for
 * end, which is not set here. prevTemp carries the piece or plate that the next served piece rests
 * on.
 */
#include "stack/GameManager.h"

#include <cmath>

#include "core/Registration.h"
#include "core/UISystem.h"
#include "shell/Feedback.h"
#include "stack/FollowPlayer.h"
#include "stack/Rotator.h"

namespace SandwichStack {

namespace {

// A pointer to member lets the table be constant while each scene's manager supplies its own
// prefabs.
struct PickupKind {
    const char* tag;
    core::TemplateRef GameManager::*prefab;
};

// In the order the tags are tested; every test runs.
constexpr PickupKind kPickups[] = {
    {"PanCake", &GameManager::panCakePrefab},
    {"HotPepper", &GameManager::HotPepperPrefab},
    {"HotPepperGreen", &GameManager::HotPepperGreenPrefab},
    {"egg", &GameManager::eggPrefab},
    {"Chicken", &GameManager::ChickenPrefab},
    {"Tomato", &GameManager::TomatoPrefab},
    {"Lettuce", &GameManager::LettucePrefab},
    {"Cheese", &GameManager::CheesePrefab},
};

}  // namespace

void GameManager::onStarted() {
    auto& engine = core::engine();
    uman = engine.findFirst<UIManager>();
    aman = engine.findFirst<AudioManager>();
    prevTemp = &gameObject();
    // Starts full, so the first piece leaves the pile only after one whole delay.
    delay = delayTime;
    core::Haptics::initialise();
}

void GameManager::playSound(int index) {
    if (aman) aman->PlaySound(index, 0.8f);
}

void GameManager::steerByDrag() {
    const core::Input& in = core::input();
    if (in.pointerWentDown()) {
        auto* ui = core::engine().findService<core::UISystem>();
        // Decided only on the frame of the press, so a finger that slides off a button does not
        // begin to steer.
        dragging = !(ui && ui->takesPress(in.pointerPosition()));  // the knob and buttons keep theirs
        dragFromX = in.pointerPosition().x;
        // Movement is measured from this value, so touching the screen does not make the runner
        // jump to the finger.
        dragFromValue = moveSlider->value();
    }
    if (!in.pointerHeld()) dragging = false;
    if (!dragging) return;
    // One slider width of drag spans the slider's whole range, as on the knob.
    auto* rect = moveSlider->getComponent<core::UIRect>();
    float width = rect ? rect->screenRect().size.x : core::input().screenSize().x;
    if (width <= 0) return;
    float perPixel = (moveSlider->max - moveSlider->min) / width;
    // For example, a slider from -2 to 2 that is 400 pixels wide gives 0.01 per pixel, so a drag
    // of 100 pixels adds 1.
    moveSlider->setValue(dragFromValue + (in.pointerPosition().x - dragFromX) * perPixel);
}

// The arrow keys move the slider as a steady drag would, its whole range in
// kKeySteerSeconds, for a player without a touch screen.
void GameManager::steerByKeys() {
    const core::Input& in = core::input();
    // Both keys held cancel out to 0.
    int direction = (in.keyHeld("right") ? 1 : 0) - (in.keyHeld("left") ? 1 : 0);
    if (direction == 0) return;
    float perSecond = (moveSlider->max - moveSlider->min) / kKeySteerSeconds;
    moveSlider->setValue(moveSlider->value() + float(direction) * perSecond * core::frameTime());
}

void GameManager::onFrame() {
    if (uman->play) {
        steerByDrag();
        steerByKeys();
        float dt = core::frameTime();
        float sx = moveSlider->value();
        core::Vec3 start = transform().position();
        transform().translate(transform().forward() * forwardSpeed * dt);
        float t = core::clamp01(slideSpeed * dt);
        // The goal holds the z from before the forward move, so the blend takes back a share t of
        // that step as well: with t at 0.1, a step of 0.2 along z leaves 0.18. Changing slideSpeed
        // therefore changes the pace too.
        transform().setPosition(core::lerp(transform().position(), core::Vec3(sx, start.y, start.z), t));
        // The pile must hold a piece before play begins, or the first frame counts as a loss.
        // After isFinish an empty pile is no loss.
        if (panCakes.empty() && !uman->isFinish) {
            uman->play = false;
            uman->loser = true;
            uman->explainLoss(lastHazard, piecesLost);
            playSound(3);
        }
    }
    // Outside the play branch, because the "End" trigger has cleared play by now.
    if (endPan) EndPanShift();
}

void GameManager::pickUp(const core::TemplateRef& prefab, core::Collider& pickup) {
    auto& engine = core::engine();
    core::Haptics::pop();
    playSound(0);
    // Taken out of the scene so it cannot be collected again; its position is still read below.
    pickup.gameObject().setActive(false);
    core::GameObject& piece = engine.clone(prefab.get(), &transform());
    core::Vec3 runner = transform().position();
    float r1 = engine.random().range(-0.1f, 0.1f);
    float r2 = engine.random().range(-0.1f, 0.1f);
    // On the real top of the pile: a piece knocked off is no longer under it.
    float topY = panCakes.empty() ? runner.y - addHeight : panCakes.back()->transform().position().y;
    piece.transform().setPosition({runner.x + r1, topY + addHeight, runner.z + r2});
    const core::GameObject& puff = poof.get();
    engine.clone(puff, piece.transform().position(), puff.transform().localRotation());
    prevTemp = &piece;
    core::Vec3 placed = piece.transform().position();
    // The z scatter serves only the puff made above. The piece returns to the runner's z and keeps
    // its x scatter of up to 0.1.
    piece.transform().setPosition({placed.x, placed.y, runner.z});
    panCakes.emplace_back(&piece);
    shell::popIn(piece, pickup.transform().position());
    ScoreUpdate();
}

void GameManager::onTriggerEntered(core::Collider& other) {
    for (const auto& kind : kPickups)
        if (other.compareTag(kind.tag)) pickUp(this->*kind.prefab, other);

    if (other.compareTag("End")) {
        core::Haptics::pop();
        uman->play = false;
        endPan = true;
        // The first served piece then lands one addHeight above the plate.
        prevTemp = endPlate;
    }
    if (other.compareTag("FinishPoint")) {
        core::Haptics::pop();
        // A share of 0 in the frame's blend stops steering, so the x set here holds while the
        // runner goes on forward. "FinishPoint2" brings steering back.
        slideSpeed = 0;
        core::Vec3 p = transform().position();
        transform().setPosition({other.transform().position().x, p.y, p.z});
    }
    if (other.compareTag("FinishPoint2")) {
        core::Haptics::pop();
        slideSpeed = 5;
    }

    // Runs for every trigger contact, not just pickups. It takes the last child as the top of the
    // pile, so Player must have at least one child.
    int children = Player->childCount();
    core::log::info("Player.transform.childCount" + std::to_string(children));
    core::Vec3 top = Player->child(children - 1).position();
    SnadwichTop->transform().setPosition({top.x, top.y + 0.5f, top.z});
}

// Closes the gaps after a loss by restacking from local height 0 in list order: with addHeight
// 0.2, three pieces sit at 0, 0.2 and 0.4, and when the middle one goes the top drops to 0.2.
void GameManager::settlePile() {
    float y = 0;
    for (auto& piece : panCakes) {
        core::Transform& t = piece->transform();
        // A piece that no longer hangs on the runner is left where it is and takes up no height.
        if (t.parent() != &transform()) continue;
        core::Vec3 local = t.localPosition();
        t.setLocalPosition({local.x, y, local.z});
        y += addHeight;
    }
    if (panCakes.empty()) return;
    core::Vec3 top = panCakes.back()->transform().position();
    SnadwichTop->transform().setPosition({top.x, top.y + 0.5f, top.z});
}

void GameManager::noteKnock(const std::string& hazard) {
    ++piecesLost;
    // A nameless knock still counts as a loss but keeps the last known hazard for explainLoss.
    if (!hazard.empty()) lastHazard = hazard;
}

void GameManager::ScoreUpdate() {
    // Counts pickups, not the pile's height: noteKnock does not lower it.
    ++Count;
    uman->CountTxt->setText(std::to_string(Count));
}

bool GameManager::FastApproximately(float a, float b, float threshold) { return std::abs(a - b) <= threshold; }

// Called every frame once endPan is set. Pieces come off the top, so the plate's pile is in
// reverse order, with the runner's top piece at the bottom.
void GameManager::EndPanShift() {
    auto& engine = core::engine();
    float dt = core::frameTime();
    if (!panCakes.empty()) {
        if (delay <= 0) {
            core::Ref<core::GameObject> top = panCakes.back();
            const core::GameObject& puff = poof.get();
            engine.clone(puff, top->transform().position(), puff.transform().localRotation());
            top->transform().setParent(nullptr, true);
            core::Vec3 plate = endPlate->transform().position();
            // Read before the move, because popIn needs the place the piece came from.
            core::Vec3 onPile = top->transform().position();
            top->transform().setPosition({plate.x, prevTemp->transform().position().y + addHeight, plate.z});
            shell::popIn(*top, onPile);
            prevTemp = top;
            panCakes.pop_back();
            delay = delayTime;
            playSound(0);
        } else {
            delay -= dt;
        }
    }
    // A separate test rather than an else, so the frame that serves the last piece also starts the
    // camera.
    if (panCakes.empty()) {
        // The follow would otherwise pull against the camera move below; EndingTilt also waits for
        // this.
        cam->getComponent<FollowPlayer>()->setEnabled(false);
        // Guarded, or camMove would be set again in each frame after the camera had arrived.
        if (!once1) {
            camMove = true;
            parent->centre = true;
            once1 = true;
        }
    }
    if (camMove) {
        core::Transform& camera = cam->transform();
        float goalY = prevTemp->transform().position().y + 1;
        camera.setPosition(core::lerp(camera.position(), core::Vec3(0, goalY, 88), core::clamp01(dt)));
        // The blend only nears its goal, so 0.1 counts as arrival. Height alone is tested, not x
        // or z.
        if (std::abs(camera.position().y - goalY) <= 0.1f) camMove = false;
    }
    // Repeats every frame while end holds. The fixed positions and flags come out the same each
    // time; the sounds and the haptic need the once guard.
    if (end) {
        core::Transform& charTf = endChar->transform();
        core::Vec3 c = charTf.position();
        charTf.setPosition({c.x, c.y, 99.5f});
        core::Transform& chairTf = endChair->transform();
        core::Vec3 ch = chairTf.position();
        chairTf.setPosition({ch.x, ch.y, 101});
        anim->setBool("endClap", true);
        core::Transform& camera = cam->transform();
        camera.setParent(&orbit->transform(), true);
        core::Vec3 local = camera.localPosition();
        // Sets the height under the orbit anew each frame, overriding what a still running camMove
        // gave it above.
        camera.setLocalPosition({local.x, 3, local.z});
        orbit->getComponent<Rotator>()->setEnabled(true);
        conf->setActive(true);
        if (!once) {
            core::Haptics::pop();
            playSound(2);
            shell::playSound("confetti");
            once = true;
        }
        uman->winner = true;
    }
}

// ScoreUpdate is the one method registered for calls by name; settlePile and noteKnock are not.
void GameManager::describe(core::TypeBuilder<GameManager>& t) {
    t.field("panCakes", &GameManager::panCakes)
        .field("EndChars", &GameManager::EndChars)
        .field("SnadwichTop", &GameManager::SnadwichTop)
        .field("Player", &GameManager::Player)
        .field("cam", &GameManager::cam)
        .field("camPos", &GameManager::camPos)
        .field("moveSlider", &GameManager::moveSlider)
        .field("endChar", &GameManager::endChar)
        .field("endChair", &GameManager::endChair)
        .field("orbit", &GameManager::orbit)
        .field("prevTemp", &GameManager::prevTemp)
        .field("anim", &GameManager::anim)
        .field("HotPepperPrefab", &GameManager::HotPepperPrefab)
        .field("panCakePrefab", &GameManager::panCakePrefab)
        .field("TomatoPrefab", &GameManager::TomatoPrefab)
        .field("LettucePrefab", &GameManager::LettucePrefab)
        .field("CheesePrefab", &GameManager::CheesePrefab)
        .field("HotPepperGreenPrefab", &GameManager::HotPepperGreenPrefab)
        .field("eggPrefab", &GameManager::eggPrefab)
        .field("ChickenPrefab", &GameManager::ChickenPrefab)
        .field("endPlate", &GameManager::endPlate)
        .field("poof", &GameManager::poof)
        .field("conf", &GameManager::conf)
        .field("forwardSpeed", &GameManager::forwardSpeed)
        .field("slideSpeed", &GameManager::slideSpeed)
        .field("addHeight", &GameManager::addHeight)
        .field("delayTime", &GameManager::delayTime)
        .field("parent", &GameManager::parent)
        .field("end", &GameManager::end)
        .field("uman", &GameManager::uman)
        .field("aman", &GameManager::aman)
        .field("endPan", &GameManager::endPan)
        .field("once", &GameManager::once)
        .field("once1", &GameManager::once1)
        .field("camMove", &GameManager::camMove)
        .field("delay", &GameManager::delay)
        .field("Count", &GameManager::Count)
        .field("piecesLost", &GameManager::piecesLost)
        .field("lastHazard", &GameManager::lastHazard)
        .op("ScoreUpdate", &GameManager::ScoreUpdate);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::GameManager, "SandwichStack.GameManager");
