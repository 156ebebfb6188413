/*
 * Holds two kinds of state for the label: accum and frames cover the current interval, while
 * median and average carry over until they are reset.
 */
#pragma once
// A frame-rate label for developers: shown only in developer mode.
#include "core/Game.h"

namespace SandwichStack {

class FPSDisplay : public core::Component {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    // Share of the average that the median may move in one interval.
    float medianLearnrate = 0.05f;

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }

    void onStarted() override;
    void onFrame() override;
    void ResetMedianAndAverage();
    static void describe(core::TypeBuilder<FPSDisplay>& t);

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float currentFPS = 0;
    float median = 0;
    float average = 0;
    core::Ref<core::UIText> uguiText;
};

}  // namespace SandwichStack
