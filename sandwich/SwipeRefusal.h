#pragma once
// Answers a swipe that folds nothing. The slice under the finger (one swiped
// the way it may not fold, one that waits for a slice to land on it first,
// or the bread the sandwich is built on) nudges toward the swipe and back,
// with a soft sound and a light haptic: the move was seen, and refused.
//
// The nudge moves the slice's children (its look and what lies on it), not
// the slice itself, so a fold or a landing that starts meanwhile still
// reads the slice where it lies.
#include <vector>

#include "core/Game.h"

namespace Sandwich {

class SwipeController;

class SwipeRefusal : public core::Component {
public:
    core::Ref<core::AudioSource> sound;
    float nudgeDistance = 0.25f;
    float nudgeSeconds = 0.3f;

    // Screen pixels: a shorter drag is a tap or a shaky finger, not a swipe.
    static constexpr float kShortestSwipe = 30;

    void onPointerPressed() override;
    void onPointerReleased() override;
    void onFrame() override;
    bool nudging() const { return elapsed >= 0; }

    static void describe(core::TypeBuilder<SwipeRefusal>& t);

private:
    void refuse(core::Vec2 swipe);
    void moveChildrenTo(core::Vec3 offset);

    bool watching = false;
    core::Vec2 pressedAt{0, 0};
    bool hadFold = false;
    core::Ref<SwipeController> fold;
    int foldsAtPress = 0;

    std::vector<core::Ref<core::GameObject>> nudged;
    core::Vec3 nudgeDirection{0, 0, 0};
    core::Vec3 applied{0, 0, 0};
    float elapsed = -1;
};

}  // namespace Sandwich
