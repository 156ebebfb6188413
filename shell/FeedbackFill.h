#pragma once
// A bar that shows a slider's value filling smoothly: the image's fill eases
// toward the slider's place in its range each frame, where the slider itself
// would jump. The slider keeps the value the rules read and write; switched
// off, it is neither drawn nor pressed, and this image is the bar a player sees.
#include "core/Game.h"

class FeedbackFill : public core::Component {
public:
    core::Ref<core::UISlider> slider;
    float smoothing = 6;  // per second: how fast the fill closes on the value

    void onStarted() override;
    void onFrame() override;

    static void describe(core::TypeBuilder<FeedbackFill>& t);

private:
    float target() const;
};
