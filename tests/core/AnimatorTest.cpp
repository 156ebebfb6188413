/*
 * Checks how an animator blends poses into and out of a small object tree while time advances in
 * steps of 0.1 seconds. The fixture builds a root with the animator and a child arm and sets up
 * two poses, each tied to a boolean parameter; a test flips a parameter, runs frames and reads the
 * transforms back. The expected numbers treat a pose as a change on top of what the transform
 * already holds, not as an absolute placement.
 */
#include "core/LogSinks.h"
#include "core/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/EngineHost.h"
#include "core/Log.h"

namespace {

constexpr float kTol = 1e-4f;

void expectNear(core::Vec3 a, core::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        core::GameObject& root = engine.createObject("Player");
        arm = &engine.createObject("Arm", &root.transform());
        arm->transform().setLocalPosition({1, 0, 0});
        animator = &root.addComponent<core::Animator>();
        // In order: parameter, target path, offset, turn in degrees, scale factor and blend time
        // in seconds. The path "." means the animator's own object.
        animator->poses = {{"endClap", "Arm", {0, 2, 0}, {0, 90, 0}, {3, 1, 1}, 0.5f},
                           {"start", ".", {0, 0, 1}, {0, 0, 0}, {1, 1, 1}, 0}};
        engine.runFrame(0.1f);  // Started
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1f);
    }

    core::EngineHost engine;
    core::GameObject* arm = nullptr;
    core::Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, PoseBlendsInWhileItsParameterIsTrueAndOutAfter) {
    EXPECT_FALSE(animator->getBool("endClap"));
    animator->setBool("endClap", true);
    frames(2);  // 0.2 of 0.5 seconds
    // Weight is elapsed time over blend time, 0.2 / 0.5 = 0.4. The offset becomes 2 * 0.4 = 0.8,
    // the scale 1 + (3 - 1) * 0.4 = 1.8 and the turn 90 * 0.4 = 36 degrees.
    EXPECT_NEAR(animator->poseWeight(0), 0.4f, kTol);
    expectNear(arm->transform().localPosition(), {1, 0.8f, 0});
    expectNear(arm->transform().localScale(), {1.8f, 1, 1});
    expectNear(arm->transform().localEulerAngles(), {0, 36, 0});
    frames(10);
    EXPECT_FLOAT_EQ(animator->poseWeight(0), 1);
    expectNear(arm->transform().localPosition(), {1, 2, 0});
    expectNear(arm->transform().localEulerAngles(), {0, 90, 0});

    // Movement made by others meanwhile is kept when the pose blends out.
    arm->transform().translate({0, 0, 5});
    animator->setBool("endClap", false);
    frames(10);
    EXPECT_FLOAT_EQ(animator->poseWeight(0), 0);
    // The translate ran along the arm's own axes while it was turned by 90 degrees, so the
    // movement that remains is turned the same way.
    expectNear(arm->transform().localPosition(),
               core::Vec3(1, 0, 0) + core::quatFromEuler({0, 90, 0}) * core::Vec3(0, 0, 5));
    expectNear(arm->transform().localScale(), {1, 1, 1});
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(arm->transform().localRotation(), core::Quat(1, 0, 0, 0))), 1, kTol);
}

TEST_F(AnimatorFixture, ZeroDurationPoseAppliesAtOnceToTheObjectItself) {
    animator->setBool("start", true);
    frames(1);
    expectNear(animator->transform().localPosition(), {0, 0, 1});
    // Pose 0 belongs to the other parameter and must stay untouched.
    EXPECT_FLOAT_EQ(animator->poseWeight(0), 0);
}

TEST_F(AnimatorFixture, MissingTargetIsOneErrorLine) {
    std::vector<std::string> errors;
    int sink = core::log::attachSink([&](const core::LogLine& l) {
        if (l.level == core::LogLevel::Error) errors.push_back(l.message);
    });
    animator->poses.push_back({"cameraup", "Nowhere", {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, 0.2f});
    animator->setBool("cameraup", true);
    // Five frames with the pose active would give five lines if the error were repeated per frame.
    frames(5);
    // The sink writes into the local `errors`, so it is detached before the ASSERT below can leave
    // the test.
    core::log::detachSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
}

}  // namespace
