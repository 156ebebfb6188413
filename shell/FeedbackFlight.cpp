/*
 * Moves its own UIRect between two offsets by elapsed time, unseen until its delay has passed,
 * then plays the arrival sound and destroys its object.
 */
#include "shell/FeedbackFlight.h"

#include <algorithm>

#include "core/Registration.h"
#include "shell/Feedback.h"

void FeedbackFlight::onFrame() {
    auto* rect = getComponent<core::UIRect>();
    if (!rect) return;
    elapsed_ += core::frameTime();
    // Stays 0 through the delay, so the icon waits at its start: with delay 0.1 and duration 0.5,
    // an elapsed 0.35 gives 0.5.
    float u = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : 1;
    // Slow off the mark, fast into the counter, bowed to one side.
    float eased = u * u * (3 - 2 * u) * 0.4f + u * u * 0.6f;
    core::Vec2 straight = from + (to - from) * eased;
    core::Vec2 across{-(to.y - from.y), to.x - from.x};
    // The sideways part is zero at both ends, so the path still runs exactly from one point to the
    // other; at eased 0.5 it bows by 0.25 * 0.25, a sixteenth of the distance.
    rect->offset = straight + across * (0.25f * eased * (1 - eased));
    if (auto* image = getComponent<core::UIImage>()) image->color.a = elapsed_ < delay ? 0 : 1;
    if (u < 1) return;
    shell::playSound("coin", 0.7f);
    core::engine().destroy(gameObject());
    // Stops further frames here, so the arrival sound cannot repeat should the object outlast the
    // destroy call.
    setEnabled(false);
}

void FeedbackFlight::describe(core::TypeBuilder<FeedbackFlight>& t) {
    t.field("from", &FeedbackFlight::from)
        .field("to", &FeedbackFlight::to)
        .field("delay", &FeedbackFlight::delay)
        .field("duration", &FeedbackFlight::duration);
}

SNACKBOX_REGISTER(FeedbackFlight, "FeedbackFlight");
