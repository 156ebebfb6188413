#include "sandwich/SwipeController.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/Registration.h"
#include "core/Tween.h"
#include "sandwich/ProgressBar.h"
#include "sandwich/SetChildrenPosition.h"
#include "sandwich/ShowcaseEffect.h"
#include "sandwich/SwipeManager.h"
#include "sandwich/UIManager.h"
#include "shell/Feedback.h"
#include "shell/Sandwich/SoundManager.h"

namespace Sandwich {

namespace {

const core::Vec3 kLeft{-1, 0, 0};
const core::Vec3 kRight{1, 0, 0};
const core::Vec3 kForward{0, 0, 1};
const core::Vec3 kBack{0, 0, -1};

bool isBread(const std::string& objectName) { return objectName.find("Bread") != std::string::npos; }

bool hasMeshChild(const core::Transform& t) {
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).gameObject().name() == "Mesh") return true;
    return false;
}

// The slices in a finished sandwich, for the win's count: each slice carries
// its look on a "Mesh" child; a piece laid on the bread at the start is its
// own look, a child of a slice.
int layersIn(const core::Transform& t) {
    int layers = hasMeshChild(t) ? 1 : 0;
    for (int i = 0; i < t.childCount(); ++i) {
        const core::Transform& child = t.child(i);
        if (child.gameObject().name() == "Mesh") continue;
        if (hasMeshChild(t) && !hasMeshChild(child) && child.gameObject().getComponent<core::MeshRenderer>())
            ++layers;
        else
            layers += layersIn(child);
    }
    return layers;
}

}  // namespace

void SwipeController::LeftMove() {
    if (!ismoving) startFold(kLeft);
}
void SwipeController::RightMove() {
    if (!ismoving) startFold(kRight);
}
void SwipeController::UpMove() {
    if (!ismoving) startFold(kForward);
}
void SwipeController::DownMove() {
    if (!ismoving) startFold(kBack);
}

void SwipeController::onPointerPressed() {
    if (!inFlight && UIManager::levelInPlay()) ismoving = false;
}

void SwipeController::startFold(core::Vec3 dir) {
    // ismoving is a registered field that can be changed from elsewhere, so inFlight is tested
    // too: a second Move would overwrite the rest pose with one taken in mid-air.
    if (!inFlight) startSequence(Move(dir), "Move");
}

void SwipeController::CancelFold() {
    if (!inFlight) return;
    // The tweens go first, since they would otherwise overwrite the restored pose and still end in
    // MakeChild.
    core::tweens().cancel(gameObject());
    transform().setLocalPosition(restPosition);
    transform().setLocalRotation(restRotation);
    inFlight = false;
    // Left true, so the slice cannot fold again until something sets it false.
    ismoving = true;
}

// An arrow key folds, in its direction, the first slice in scene order that
// a swipe that way could fold: one fold per key, for a player without touch.
void SwipeController::foldByArrowKey() {
    const core::Input& input = core::input();
    const struct {
        const char* key;
        bool SwipeManager::*allowed;
        core::Vec3 dir;
    } arrows[] = {{"left", &SwipeManager::left, kLeft},
                  {"right", &SwipeManager::right, kRight},
                  {"up", &SwipeManager::up, kForward},
                  {"down", &SwipeManager::down, kBack}};
    for (const auto& arrow : arrows) {
        if (!input.keyWentDown(arrow.key)) continue;
        for (SwipeController* fold : core::engine().findAll<SwipeController>()) {
            auto* detector = fold->getComponent<SwipeManager>();
            if (fold->inFlight || !fold->isActiveAndEnabled() || !detector || !detector->isActiveAndEnabled() ||
                !(detector->*arrow.allowed))
                continue;
            // The first one answers for every slice this frame.
            if (fold == this) startFold(arrow.dir);
            return;
        }
    }
}

void SwipeController::onFrame() {
    if (UIManager::levelInPlay()) foldByArrowKey();
    // Testing shortcuts that fold an armed slice out of turn: developers only.
    if (!core::engine().developerMode()) return;
    const core::Input& input = core::input();
    if (input.keyWentDown("a") && !ismoving) startFold(kLeft);
    if (input.keyWentDown("d") && !ismoving) startFold(kRight);
    if (input.keyWentDown("w") && !ismoving) startFold(kForward);
    if (input.keyWentDown("s") && !ismoving) startFold(kBack);
}

core::Sequence SwipeController::Move(core::Vec3 dir) {
    core::Transform& target = *newParent;
    // The landing height is the target's top child, raised by one step per
    // child this slice carries. Its x and z are the target's own place; all
    // three become this slice's local position as they are. Slices carried
    // deeper in the stack count too, and a target that already lies in
    // another slice's stack is landed on as that whole stack.
    const core::Transform& base = stackBase(target);
    float top = stackTop(base);
    if (&base == &target) top = std::max(top, target.child(target.childCount() - 1).localPosition().y);
    posVector.y = std::max(top, topInFlightOnto(base));
    int carried = transform().childCount();
    for (int i = 0; i < carried; ++i) posVector.y += kStackStep;
    UIManager::instance->progressBarObject->SetMaxValue(progressVal);
    posVector.x = base.localPosition().x;
    posVector.z = base.localPosition().z;
    if (SoundManager::instance) SoundManager::instance->PlaySound(0);
    if (auto* haptics = core::engine().findFirst<core::HapticsController>()) haptics->vibrate();
    ismoving = true;
    inFlight = true;
    ++foldCount;
    restPosition = transform().localPosition();
    restRotation = transform().localRotation();
    cureentDir = dir;

    core::Axis axis = core::Axis::X;
    float duration = 0;
    if (dir == kForward) {
        axis = core::Axis::X;
        duration = 0.25f;
    } else if (dir == kLeft || dir == kRight) {
        axis = core::Axis::Z;
        duration = 0.3f;
    } else if (dir == kBack) {
        axis = core::Axis::X;
        duration = 0.25f;
    }
    if (duration > 0) {
        auto& tweens = core::tweens();
        tweens.rotateLocalAxis(gameObject(), axis, angle, duration).setEase("linear");
        tweens.moveLocal(gameObject(), posVector, duration)
            .setDelay(0)
            .setEase("linear")
            .setOnComplete(gameObject(), "MakeChild");
    }
    co_await core::nextFrame();
}

// The slice lying beside this one whose stack holds `target` (the target
// itself when it still lies on the board).
const core::Transform& SwipeController::stackBase(const core::Transform& target) const {
    const core::Transform* lying = transform().parent();
    for (const core::Transform* t = &target; t->parent(); t = t->parent())
        if (t->parent() == lying) return *t;
    return target;
}

// The highest slice in `base`'s stack, in this slice's parent's frame.
float SwipeController::stackTop(const core::Transform& base) const {
    const core::Transform* lying = transform().parent();
    float top = std::numeric_limits<float>::lowest();
    std::vector<const core::Transform*> open{&base};
    while (!open.empty()) {
        const core::Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) {
            const core::Transform& piece = t->child(i);
            if (piece.gameObject().name() == "Mesh") continue;
            core::Vec3 at = lying ? lying->inverseTransformPoint(piece.position()) : piece.position();
            top = std::max(top, at.y);
            open.push_back(&piece);
        }
    }
    return top;
}

// A slice swiped while another is still in the air onto the same stack
// goes on top of that one, not into it.
float SwipeController::topInFlightOnto(const core::Transform& base) const {
    float top = std::numeric_limits<float>::lowest();
    for (const SwipeController* other : core::engine().findAll<SwipeController>())
        if (other != this && other->inFlight && other->newParent && &other->stackBase(*other->newParent) == &base)
            top = std::max(top, other->posVector.y);
    return top;
}

void SwipeController::MakeChild() {
    inFlight = false;
    core::Transform& target = *newParent;
    transform().setParent(&target, true);
    shell::squash(target.gameObject(), 0.4f);
    if (auto* targetDetector = target.gameObject().getComponent<SwipeManager>()) targetDetector->setEnabled(true);
    auto& engine = core::engine();
    engine.destroy(*this);
    if (auto* detector = getComponent<SwipeManager>()) engine.destroy(*detector);
    if (auto* collider = getComponent<core::BoxCollider>()) engine.destroy(*collider);
    DestroyIngredients();
}

void SwipeController::DestroyIngredients() {
    core::GameObject& target = newParent->gameObject();
    if (auto* layout = target.getComponent<SetChildrenPosition>()) layout->Poses();
    if (!isBread(name())) return;

    auto& engine = core::engine();
    std::vector<SwipeController*> folds = engine.findAll<SwipeController>();
    if (folds.size() >= 3) {
        core::log::error("GameOver baby");
        UIManager::instance->ShowGameOver();
    } else {
        core::log::error("GameComplete baby");
        UIManager::instance->finishedLayers = layersIn(target.transform());
        UIManager::instance->ShowGameComplete();
        core::Ref<ShowcaseEffect>(target.getComponent<ShowcaseEffect>())->setEnabled(true);
    }
    // Won or lost, nothing of this level moves any more.
    for (SwipeController* fold : folds) {
        if (auto* detector = fold->getComponent<SwipeManager>()) engine.destroy(*detector);
        engine.destroy(*fold);
    }
}

void SwipeController::describe(core::TypeBuilder<SwipeController>& t) {
    t.field("cureentDir", &SwipeController::cureentDir)
        .field("ismoving", &SwipeController::ismoving)
        .field("posVector", &SwipeController::posVector)
        .field("angle", &SwipeController::angle)
        .field("progressVal", &SwipeController::progressVal)
        .field("newParent", &SwipeController::newParent)
        .op("LeftMove", &SwipeController::LeftMove)
        .op("RightMove", &SwipeController::RightMove)
        .op("UpMove", &SwipeController::UpMove)
        .op("DownMove", &SwipeController::DownMove)
        .op("MakeChild", &SwipeController::MakeChild)
        .op("DestroyIngredients", &SwipeController::DestroyIngredients);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SwipeController, "Sandwich.SwipeController");
