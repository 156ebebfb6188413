/*
 * Samples the frame rate every frame and, once per updateInterval, turns the samples into a mean,
 * updates a running average and a median estimate from it, and writes the label. Outside developer
 * mode it switches its object off at the start.
 */
#include "stack/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "core/Registration.h"

namespace SandwichStack {

void FPSDisplay::onStarted() {
    if (!core::engine().developerMode()) {
        gameObject().setActive(false);
        return;
    }
    uguiText = getComponent<core::UIText>();
    timeleft = updateInterval;
}

void FPSDisplay::onFrame() {
    const core::Time& time = core::engine().time();
    // Counts scaled time, so the label stands still during a pause while samples go on adding up.
    timeleft -= time.frame;
    // Time scale over scaled frame time is one over the real frame time; reading
    // that directly keeps the count finite while the game is paused.
    if (time.unscaledFrame > 0) accum += 1.0f / time.unscaledFrame;
    ++frames;
    if (timeleft > 0) return;
    // The mean of the rates, not frames over time: frames of 10 ms and 40 ms give (100 + 25) / 2 =
    // 62.5.
    currentFPS = frames > 0 ? accum / static_cast<float>(frames) : 0;
    // Moves a tenth of the way: from 0 at a steady 60 it reads 6, then 11.4. It must precede the
    // median, whose step it limits.
    average += (std::abs(currentFPS) - average) * 0.1f;
    float gap = currentFPS - median;
    float sign = gap > 0 ? 1.0f : (gap < 0 ? -1.0f : 0.0f);
    // The capped step keeps one spike from dragging the median far, and the gap itself as a limit
    // prevents overshoot.
    median += sign * std::min(std::abs(gap), average * medianLearnrate);
    float shown = showMedian ? median : currentFPS;
    uguiText->setText(fmt::format("{:.2f} FPS ({:.1f} ms)", shown, 1000.0f / shown));
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

void FPSDisplay::ResetMedianAndAverage() {
    median = 0;
    average = 0;
}

void FPSDisplay::describe(core::TypeBuilder<FPSDisplay>& t) {
    t.field("updateInterval", &FPSDisplay::updateInterval)
        .field("showMedian", &FPSDisplay::showMedian)
        .field("medianLearnrate", &FPSDisplay::medianLearnrate)
        .field("accum", &FPSDisplay::accum)
        .field("frames", &FPSDisplay::frames)
        .field("timeleft", &FPSDisplay::timeleft)
        .field("currentFPS", &FPSDisplay::currentFPS)
        .field("median", &FPSDisplay::median)
        .field("average", &FPSDisplay::average)
        .field("uguiText", &FPSDisplay::uguiText)
        .op("ResetMedianAndAverage", &FPSDisplay::ResetMedianAndAverage);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::FPSDisplay, "SandwichStack.FPSDisplay");
