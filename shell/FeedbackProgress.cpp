#include "shell/FeedbackProgress.h"

#include <algorithm>

void FeedbackProgress::onStarted() {
    start_ = runner->position();
    if (auto* image = getComponent<core::UIImage>()) image->setFillAmount(0);
}

float FeedbackProgress::progress() const {
    core::Vec3 way = finish->position() - start_;
    float length2 = glm::dot(way, way);
    if (length2 <= 0) return 1;
    return core::clamp01(glm::dot(runner->position() - start_, way) / length2);
}

void FeedbackProgress::onFrame() {
    auto* image = getComponent<core::UIImage>();
    if (!image) return;
    float target = progress();
    float step = std::min(1.0f, smoothing * core::frameTime());
    float fill = image->fillAmount() + (target - image->fillAmount()) * step;
    // Close enough is there: the bar ends full, not a hair short.
    image->setFillAmount(std::abs(target - fill) < 0.001f ? target : fill);
}

void FeedbackProgress::describe(core::TypeBuilder<FeedbackProgress>& t) {
    t.field("runner", &FeedbackProgress::runner)
        .field("finish", &FeedbackProgress::finish)
        .field("smoothing", &FeedbackProgress::smoothing);
}

SNACKBOX_REGISTER(FeedbackProgress, "FeedbackProgress");
