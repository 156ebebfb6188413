// One frame's steps as docs/architecture.md gives them: Frame hooks, then
// tweens and their completions, then delayed calls that are due, then
// sequences whose wait is over, then LateFrame hooks (games rely on it: a
// delayed call that sets a flag is seen by a sequence waiting the same time);
// and as many fixed steps as the frame's time owes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Registry.h"
#include "core/Sequence.h"
#include "core/Tween.h"

namespace {

std::vector<std::string> steps;

class OrderWitness : public core::Component {
public:
    static constexpr float kDue = 0.5f;
    bool due = false;
    double startedAt = 0;

    void onStarted() override {
        startedAt = core::engine().gameTime();
        callLater("Called", kDue);
        startSequence(waitThenSay(), "waitThenSay");
        core::tweens().moveLocal(gameObject(), {1, 0, 0}, kDue).setOnComplete(gameObject(), "Tweened");
    }
    void onFrame() override {
        if (!due && core::engine().gameTime() - startedAt + 1e-6 >= kDue) {
            due = true;
            steps.push_back("frame");
        }
    }
    void onLateFrame() override {
        if (due && steps.back() != "late") steps.push_back("late");
    }
    void Called() { steps.push_back("delayed call"); }
    void Tweened() { steps.push_back("tween completion"); }
    static void describe(core::TypeBuilder<OrderWitness>& t) {
        t.op("Called", &OrderWitness::Called).op("Tweened", &OrderWitness::Tweened);
    }

private:
    core::Sequence waitThenSay() {
        co_await core::wait(kDue);
        steps.push_back("sequence");
    }
};

TEST(FrameOrder, WhatFallsDueInOneFrameRunsInTheDocumentedOrder) {
    core::EngineHost engine;
    steps.clear();
    engine.createObject("Witness").addComponent<OrderWitness>();
    // Steps of a power of two add up exactly, so all four fall due in one frame.
    for (int i = 0; i < 64; ++i) engine.runFrame(1.0f / 64);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame", "tween completion", "delayed call", "sequence", "late"}));
}

class StepCounter : public core::Component {
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

// Fixed steps follow game time, not frames: a long frame runs every step it
// owes, and short frames add up to one.
TEST(FrameOrder, AFrameRunsTheFixedStepsItsTimeOwes) {
    core::EngineHost engine;
    auto& counter = engine.createObject("Counter").addComponent<StepCounter>();
    engine.runFrame(5 * core::Time::kFixedStep);
    EXPECT_EQ(counter.steps, 5);
    engine.runFrame(core::Time::kFixedStep / 2);
    EXPECT_EQ(counter.steps, 5);
    engine.runFrame(core::Time::kFixedStep / 2);
    EXPECT_EQ(counter.steps, 6);
}

}  // namespace

SNACKBOX_REGISTER(OrderWitness, "FrameOrderTest.Witness");
