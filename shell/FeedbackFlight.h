#pragma once
// One icon flying across the UI, from where something was won to its counter,
// on an arc; on arrival it plays "coin" and removes its own object. Made by
// shell::flyToCounter under the counter's canvas.
#include "core/Game.h"

class FeedbackFlight : public core::Component {
public:
    core::Vec2 from{0, 0};  // reference pixels in the parent rect, as the rect's offset
    core::Vec2 to{0, 0};
    float delay = 0;
    float duration = 0.55f;

    void onFrame() override;

    static void describe(core::TypeBuilder<FeedbackFlight>& t);

private:
    float elapsed_ = 0;
};
