/*
 * Turns elapsed frame time into an eased whole number and writes it to the UIText on the same
 * object. Play resets the count and enables the component, onFrame advances it until the duration
 * is used up, and show is the one place that touches the label.
 */
#include "shell/FeedbackCountUp.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"
#include "shell/Feedback.h"

void FeedbackCountUp::Play() {
    elapsed_ = 0;
    // Differs from 0, so the show(0) below writes the label even after a run that ended on 0.
    shown_ = -1;
    counting_ = true;
    setEnabled(true);
    show(0);
}

void FeedbackCountUp::onFrame() {
    if (!counting_) return;
    elapsed_ += core::frameTime();
    float u = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1;
    // Fast at first, slowing toward the end: with to = 12, half the duration gives 0.75 and the
    // label reads 9.
    float eased = 1 - (1 - u) * (1 - u);
    show(u >= 1 ? to : static_cast<int>(std::floor(static_cast<float>(to) * eased)));
    if (u < 1) return;
    counting_ = false;
    shell::playSound("coin");
}

void FeedbackCountUp::show(int value) {
    if (value == shown_) return;  // a new string only when the number changes
    shown_ = value;
    if (auto* label = getComponent<core::UIText>()) label->setText(prefix + std::to_string(value) + suffix);
}

void FeedbackCountUp::describe(core::TypeBuilder<FeedbackCountUp>& t) {
    t.field("to", &FeedbackCountUp::to)
        .field("duration", &FeedbackCountUp::duration)
        .field("prefix", &FeedbackCountUp::prefix)
        .field("suffix", &FeedbackCountUp::suffix)
        .op("Play", &FeedbackCountUp::Play);
}

SNACKBOX_REGISTER(FeedbackCountUp, "FeedbackCountUp");
