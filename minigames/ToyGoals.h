#pragma once
// A small goal for each toy, with a best kept in the settings as the tower
// keeps its own: a snake length to reach ("SnakeBest" the longest grown) and
// a spin speed to beat ("SpinBest" the fastest spun, in turns a minute).
// Each goal reached is said for a moment and the next one, higher, shown.
#include <string>

#include "core/Game.h"
#include "minigames/CubeController.h"
#include "minigames/SpinBoost.h"

class ToyGoals : public core::Component {
public:
    static constexpr const char* kSnakeBestKey = "SnakeBest";
    static constexpr const char* kSpinBestKey = "SpinBest";

    core::Ref<CubeController> snake;
    core::Ref<SpinBoost> spinner;
    core::Ref<core::UIText> snakeText;
    core::Ref<core::UIText> snakeBestText;
    core::Ref<core::UIText> spinText;
    core::Ref<core::UIText> spinBestText;
    core::Ref<core::UIText> messageText;
    int firstSnakeGoal = 10;
    int snakeGoalStep = 10;
    int firstSpinGoal = 60;  // turns a minute
    int spinGoalStep = 40;
    float messageSeconds = 2;

    void onStarted() override;
    void onFrame() override;

    int snakeGoal() const { return snakeGoal_; }
    int spinGoal() const { return spinGoal_; }
    // The spinner's speed now, in whole turns a minute.
    int spinRpm() const;
    static void describe(core::TypeBuilder<ToyGoals>& t);

private:
    void showSnake(int length);
    void showSpin(int rpm);
    void say(const std::string& message);

    int snakeGoal_ = 0;
    int spinGoal_ = 0;
    int spinBest_ = 0;
    int shownLength_ = -1;
    int shownRpm_ = -1;
    float messageLeft_ = 0;
    float spinShownFor_ = 0;
    static constexpr float kSpinLineSeconds = 0.1f;
};
