#pragma once
// Reads the primary pointer every frame as a press-drag gesture, names its
// compass direction, and asks the slice's fold component on the same object to
// fold in the main directions this slice allows. Every detector in the scene
// sees the same pointer; only the slice the press went down on is armed.
#include "core/Game.h"
#include "sandwich/Swipes.h"

namespace Sandwich {

class SwipeManager : public core::Component {
public:
    // Whatever the scene says, Started puts 10 pixels in force.
    float minSwipeLength = 200;
    core::Vec2 currentSwipe{0, 0};
    core::Vec2 fingerStart{0, 0};
    core::Vec2 fingerEnd{0, 0};
    // The last recognised direction, shared by every detector.
    static Swipes direction;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    void onStarted() override;
    void onFrame() override;
    void SwipeDetection();

    static void describe(core::TypeBuilder<SwipeManager>& t);

private:
    // Reach the shared direction as a field of any detector.
    Swipes sharedDirection() const { return direction; }
    void setSharedDirection(Swipes d) { direction = d; }
    // Classifies the angle value b (atan2 over pi) and acts on it.
    void classify(float b);
};

}  // namespace Sandwich
