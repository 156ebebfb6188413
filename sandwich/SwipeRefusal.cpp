#include "sandwich/SwipeRefusal.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"
#include "sandwich/SwipeController.h"
#include "sandwich/UIManager.h"

namespace Sandwich {

namespace {

constexpr float kHalfPi = 1.5707964f;
// Out fast, back slower: the share of the nudge spent going out.
constexpr float kOutShare = 0.3f;

float nudgeShape(float t) {
    if (t < kOutShare) return std::sin(t / kOutShare * kHalfPi);
    return std::cos((t - kOutShare) / (1 - kOutShare) * kHalfPi);
}

}  // namespace

void SwipeRefusal::onPointerPressed() {
    watching = false;
    if (!UIManager::levelInPlay()) return;
    fold = getComponent<SwipeController>();
    hadFold = bool(fold);
    // A slice in the air owes no answer: it is already moving.
    if (hadFold && fold->folding()) return;
    foldsAtPress = hadFold ? fold->foldsStarted() : 0;
    pressedAt = core::input().pointerPosition();
    watching = true;
}

void SwipeRefusal::onPointerReleased() {
    if (!watching) return;
    watching = false;
    // A fold that started (and perhaps landed, taking its component along) was the answer.
    if (hadFold && (!fold || fold->foldsStarted() != foldsAtPress)) return;
    if (!UIManager::levelInPlay()) return;
    core::Vec2 swipe = core::input().pointerPosition() - pressedAt;
    if (glm::length(swipe) < kShortestSwipe) return;
    refuse(swipe);
}

void SwipeRefusal::refuse(core::Vec2 swipe) {
    // A nudge still running ends where it started before the next one.
    moveChildrenTo({0, 0, 0});
    nudged.clear();
    for (int i = 0; i < transform().childCount(); ++i) nudged.emplace_back(&transform().child(i).gameObject());
    // Screen up is the board's far side, as it is for a fold.
    nudgeDirection = glm::normalize(core::Vec3(swipe.x, 0, swipe.y)) * nudgeDistance;
    elapsed = 0;
    if (auto* haptics = core::engine().findFirst<core::HapticsController>()) haptics->lightImpact();
    sound->play();
}

void SwipeRefusal::onFrame() {
    if (!nudging()) return;
    elapsed += core::frameTime();
    float t = elapsed / std::max(nudgeSeconds, 1e-3f);
    if (t >= 1) {
        moveChildrenTo({0, 0, 0});
        elapsed = -1;
        return;
    }
    moveChildrenTo(nudgeDirection * nudgeShape(t));
}

void SwipeRefusal::moveChildrenTo(core::Vec3 offset) {
    core::Vec3 step = offset - applied;
    applied = offset;
    for (auto& child : nudged)
        if (child) child->transform().setLocalPosition(child->transform().localPosition() + step);
}

void SwipeRefusal::describe(core::TypeBuilder<SwipeRefusal>& t) {
    t.field("sound", &SwipeRefusal::sound)
        .field("nudgeDistance", &SwipeRefusal::nudgeDistance)
        .field("nudgeSeconds", &SwipeRefusal::nudgeSeconds);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SwipeRefusal, "Sandwich.SwipeRefusal");
