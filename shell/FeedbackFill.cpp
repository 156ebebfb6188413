/*
 * Keeps the fill of the image on this object close to a slider's normalized value. The first fill
 * is set outright in onStarted, so the bar opens at its value; later frames ease toward it.
 */
#include "shell/FeedbackFill.h"

#include "core/Registration.h"

#include "shell/Feedback.h"

float FeedbackFill::target() const { return core::clamp01(slider->normalizedValue()); }

void FeedbackFill::onStarted() {
    if (auto* image = getComponent<core::UIImage>()) image->setFillAmount(target());
}

void FeedbackFill::onFrame() {
    auto* image = getComponent<core::UIImage>();
    if (!image) return;
    shell::easeFill(*image, target(), smoothing);
}

void FeedbackFill::describe(core::TypeBuilder<FeedbackFill>& t) {
    t.field("slider", &FeedbackFill::slider).field("smoothing", &FeedbackFill::smoothing);
}

SNACKBOX_REGISTER(FeedbackFill, "FeedbackFill");
