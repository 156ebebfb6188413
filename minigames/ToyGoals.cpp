/*
 * Watches the snake's length and the spinner's speed each frame and compares both with goals that
 * rise as they are met. The goals start over with the scene, while the bests persist in the
 * settings. showSnake and showSpin write the lines and remember what they wrote, so onFrame can
 * tell when a line is stale.
 */
#include "minigames/ToyGoals.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"
#include "minigames/StoredBest.h"
#include "shell/Feedback.h"

void ToyGoals::onStarted() {
    snakeGoal_ = firstSnakeGoal;
    spinGoal_ = firstSpinGoal;
    spinBest_ = core::settings().getInt(kSpinBestKey);
    // Hidden before showSnake runs, since a snake that already meets the first goal brings the
    // message straight up.
    messageText->gameObject().setActive(false);
    showSnake(static_cast<int>(snake->bodyPartrs.size()));
    showSpin(spinRpm());
}

// Degrees per second to turns a minute is times 60, divided by 360, hence the 6: the steady 100
// gives 16.7, shown as 17.
int ToyGoals::spinRpm() const { return static_cast<int>(std::lround(spinner->speed() / 6)); }

void ToyGoals::onFrame() {
    if (messageLeft_ > 0) {
        messageLeft_ -= core::frameTime();
        if (messageLeft_ <= 0) messageText->gameObject().setActive(false);
    }
    int length = static_cast<int>(snake->bodyPartrs.size());
    if (length != shownLength_) showSnake(length);
    int rpm = spinRpm();
    // Its own steady turning is no feat: only a whirl counts for the best.
    if (spinner->extraSpeed() > 0) spinBest_ = minigames::keepBest(kSpinBestKey, rpm);
    // The spin goal must be exceeded, while the snake's need only be equalled. At 150 rpm a goal
    // of 60 moves past 100 and 140 to 180, with one message naming 60. The step counts as at least
    // 1, or the loop might never end.
    if (rpm > spinGoal_) {
        say("Spin goal beaten: " + std::to_string(spinGoal_) + " rpm!");
        while (rpm > spinGoal_) spinGoal_ += std::max(1, spinGoalStep);
        showSpin(rpm);
    }
    // A whirl changes the speed every frame: its line is rewritten a few times a second.
    spinShownFor_ += core::frameTime();
    if (rpm != shownRpm_ && spinShownFor_ >= kSpinLineSeconds) showSpin(rpm);
}

// The goal is raised before the line is written, so the text shows the next one: length 10 reads
// "Snake 10 / 20".
void ToyGoals::showSnake(int length) {
    shownLength_ = length;
    if (length >= snakeGoal_) {
        say("Snake goal reached: " + std::to_string(snakeGoal_) + "!");
        while (length >= snakeGoal_) snakeGoal_ += std::max(1, snakeGoalStep);
    }
    int best = minigames::keepBest(kSnakeBestKey, length);
    snakeText->setText("Snake " + std::to_string(length) + " / " + std::to_string(snakeGoal_));
    snakeBestText->setText("Best " + std::to_string(best));
}

void ToyGoals::showSpin(int rpm) {
    shownRpm_ = rpm;
    spinShownFor_ = 0;
    spinText->setText("Spin " + std::to_string(rpm) + "/" + std::to_string(spinGoal_) + " rpm");
    spinBestText->setText("Best " + std::to_string(spinBest_) + " rpm");
}

// A new message replaces the current one and restarts its time.
void ToyGoals::say(const std::string& message) {
    messageText->setText(message);
    messageText->gameObject().setActive(true);
    messageLeft_ = messageSeconds;
    shell::playSound("toys_goal");
}

void ToyGoals::describe(core::TypeBuilder<ToyGoals>& t) {
    t.field("snake", &ToyGoals::snake)
        .field("spinner", &ToyGoals::spinner)
        .field("snakeText", &ToyGoals::snakeText)
        .field("snakeBestText", &ToyGoals::snakeBestText)
        .field("spinText", &ToyGoals::spinText)
        .field("spinBestText", &ToyGoals::spinBestText)
        .field("messageText", &ToyGoals::messageText)
        .field("firstSnakeGoal", &ToyGoals::firstSnakeGoal)
        .field("snakeGoalStep", &ToyGoals::snakeGoalStep)
        .field("firstSpinGoal", &ToyGoals::firstSpinGoal)
        .field("spinGoalStep", &ToyGoals::spinGoalStep)
        .field("messageSeconds", &ToyGoals::messageSeconds);
}

SNACKBOX_REGISTER(ToyGoals, "ToyGoals");
