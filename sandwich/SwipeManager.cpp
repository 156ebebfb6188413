/*
 * Each frame SwipeDetection measures the drag from the press point and, once it is long enough,
 * passes its angle to classify. That records the direction and, for the four main directions this
 * slice allows, calls the matching move on its SwipeController. This repeats on every held frame,
 * so it relies on the controller to ignore calls while ismoving is set. The direction is static:
 * every detector writes the same one, and it returns to None on release.
 */
#include "sandwich/SwipeManager.h"

#include <cmath>

#include "core/Registration.h"
#include "sandwich/SwipeController.h"

namespace Sandwich {

Swipes SwipeManager::direction = Swipes::None;

namespace {

constexpr float kPi = 3.1415927f;

// The fold component of the slice, looked up at the moment of the call; a
// slice without one ends the hook here.
SwipeController& foldOf(const core::Component& detector) {
    return *core::Ref<SwipeController>(detector.getComponent<SwipeController>());
}

}  // namespace

void SwipeManager::onStarted() { minSwipeLength = 10; }

void SwipeManager::onFrame() { SwipeDetection(); }

void SwipeManager::SwipeDetection() {
    const core::Input& input = core::input();
    if (input.pointerWentDown()) {
        fingerStart = input.pointerPosition();
        fingerEnd = fingerStart;
    }
    if (input.pointerHeld()) {
        fingerEnd = input.pointerPosition();
        // Measured from the press point, not from the previous frame, so a slow drag still adds up
        // to a swipe.
        currentSwipe = fingerEnd - fingerStart;
        if (glm::length(currentSwipe) < minSwipeLength) {
            direction = Swipes::None;
            // Leaving before the release check loses nothing, as direction is already None.
            return;
        }
        // The result runs from -1 to 1: a drag of (0, 50) gives 0.5, which is Up, and (30, 30)
        // gives 0.25, which is TopRight.
        float b = std::atan2(currentSwipe.y, currentSwipe.x) / kPi;
        core::log::info(core::formatFloat(b));
        classify(b);
    }
    if (input.pointerReleased()) direction = Swipes::None;
}

void SwipeManager::classify(float b) {
    // First matching row wins; every bound is strict, so a value exactly on a
    // sector edge matches nothing and leaves the direction as it was.
    if (b > 0.375f && b < 0.625f) {
        direction = Swipes::Up;
        core::log::info("Up");
        // The direction above is recorded even when this slice may not fold that way; the flag
        // holds back only the fold.
        if (up) foldOf(*this).UpMove();
    } else if (b > -0.625f && b < -0.375f) {
        direction = Swipes::Down;
        if (down) foldOf(*this).DownMove();
        // Left straddles the seam where the angle jumps between -1 and 1, so its test joins two
        // ranges with "or".
        core::log::info("Down");
    } else if (b < -0.875f || b > 0.875f) {
        direction = Swipes::Left;
        if (left) foldOf(*this).LeftMove();
        core::log::info("Left");
    } else if (b > -0.125f && b < 0.125f) {
        direction = Swipes::Right;
        if (right) foldOf(*this).RightMove();
        core::log::info("Right");
    } else if (b > 0.125f && b < 0.375f) {
        // Diagonals are recorded and logged but start no fold.
        direction = Swipes::TopRight;
        core::log::info("top right");
    } else if (b > 0.625f && b < 0.875f) {
        direction = Swipes::TopLeft;
        core::log::info("top left");
    } else if (b > -0.375f && b < -0.125f) {
        direction = Swipes::BottomRight;
        core::log::info("bottom right");
    } else if (b > -0.875f && b < -0.625f) {
        direction = Swipes::BottomLeft;
        core::log::info("bottom left");
    }
}

// A static member has no pointer-to-member, so direction is exposed through a getter and setter
// pair instead of field.
void SwipeManager::describe(core::TypeBuilder<SwipeManager>& t) {
    t.field("minSwipeLength", &SwipeManager::minSwipeLength)
        .field("currentSwipe", &SwipeManager::currentSwipe)
        .field("fingerStart", &SwipeManager::fingerStart)
        .field("fingerEnd", &SwipeManager::fingerEnd)
        .property("direction", &SwipeManager::sharedDirection, &SwipeManager::setSharedDirection)
        .field("left", &SwipeManager::left)
        .field("right", &SwipeManager::right)
        .field("up", &SwipeManager::up)
        .field("down", &SwipeManager::down)
        .op("SwipeDetection", &SwipeManager::SwipeDetection);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SwipeManager, "Sandwich.SwipeManager");
