#pragma once
// Counts a UI label up to a number over a short time, as prefix + number +
// suffix, ending exactly on the number; a "coin" sounds when it gets there.
// Started by shell::countUp.
#include <string>

#include "core/Game.h"

class FeedbackCountUp : public core::Component {
public:
    int to = 0;
    float duration = 0.8f;
    std::string prefix;
    std::string suffix;

    void Play();
    bool counting() const { return counting_; }

    void onFrame() override;

    static void describe(core::TypeBuilder<FeedbackCountUp>& t);

private:
    void show(int value);
    float elapsed_ = 0;
    int shown_ = -1;
    bool counting_ = false;
};
