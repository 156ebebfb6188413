/*
 * Fills the image on its object by how far the followed runner has moved toward its finish.
 * onFrame picks the pair and records the runner's position at that moment as the start; progress
 * measures from that start, and the fill eases to the result.
 */
#include "shell/FeedbackProgress.h"

#include "core/Registration.h"

#include "shell/Feedback.h"

void FeedbackProgress::onStarted() {
    if (auto* image = getComponent<core::UIImage>()) image->setFillAmount(0);
}

bool FeedbackProgress::playing(int i) const {
    auto active = [](const core::Ref<core::Transform>& t) { return t && t->gameObject().activeInHierarchy(); };
    // Where one list is shorter than the other, the extra indexes have no pair and count as not
    // playing.
    return i < static_cast<int>(runners.size()) && i < static_cast<int>(finishes.size()) && active(runners[i]) &&
           active(finishes[i]);
}

float FeedbackProgress::progress() const {
    if (followed_ < 0) return 0;
    core::Vec3 way = core::at(finishes, followed_)->position() - start_;
    float length2 = glm::dot(way, way);
    // A start on the finish itself leaves no length to divide by, and counts as arrived.
    if (length2 <= 0) return 1;
    // Only the distance along the line counts: with the finish 10 ahead, a runner 4 ahead and 3 to
    // the side gives 40 / 100 = 0.4.
    return core::clamp01(glm::dot(core::at(runners, followed_)->position() - start_, way) / length2);
}

void FeedbackProgress::onFrame() {
    auto* image = getComponent<core::UIImage>();
    if (!image) return;
    // The start is taken again only when the followed pair stops being active; with no active pair
    // the fill eases back to 0.
    if (followed_ < 0 || !playing(followed_)) {
        followed_ = -1;
        for (int i = 0; i < static_cast<int>(runners.size()); ++i)
            if (playing(i)) {
                followed_ = i;
                start_ = runners[i]->position();
                break;
            }
    }
    shell::easeFill(*image, progress(), smoothing);
}

void FeedbackProgress::describe(core::TypeBuilder<FeedbackProgress>& t) {
    t.field("runners", &FeedbackProgress::runners)
        .field("finishes", &FeedbackProgress::finishes)
        .field("smoothing", &FeedbackProgress::smoothing);
}

SNACKBOX_REGISTER(FeedbackProgress, "FeedbackProgress");
