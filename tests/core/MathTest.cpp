#include <gtest/gtest.h>

#include "core/Math.h"

namespace {

using core::Quat;
using core::Vec3;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two quaternions are the same rotation when they move the axes alike (q and -q included).
void expectSameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
    for (Vec3 axis : {core::kForward, core::kUp, core::kRight}) expectNear(a * axis, b * axis, tolerance);
}

TEST(Math, EulerAnglesReadBackAsWritten) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 30, 0}, {30, 0, 0}, {0, 0, 30}, {10, 20, 30}, {350, 200, 1}, {45, 315, 270}};
    for (Vec3 angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        expectNear(core::eulerFromQuat(core::quatFromEuler(angles)), angles, 1e-3f);
    }
    // Negative angles and whole turns read back in 0..360.
    expectNear(core::eulerFromQuat(core::quatFromEuler({-30, 0, 0})), {330, 0, 0}, 1e-3f);
    expectNear(core::eulerFromQuat(core::quatFromEuler({0, 360, -360})), {0, 0, 0}, 1e-3f);
}

TEST(Math, EulerReadBackIsTheSameRotationEvenAtTheLockedPoles) {
    const Vec3 cases[] = {{90, 45, 30},    {270, 10, 80},     {-90, 0, 0},    {89.9f, 10, 45},
                          {89.99f, 0, 60}, {-89.97f, 20, 10}, {90.02f, 5, 5}, {120, 30, 60}};
    for (Vec3 angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        Quat q = core::quatFromEuler(angles);
        expectSameRotation(core::quatFromEuler(core::eulerFromQuat(q)), q, 1e-3f);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    auto about = [](Vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); };
    const Quat composed = about(core::kUp, 90) * about(core::kRight, 90) * about(core::kForward, 0);
    expectSameRotation(core::quatFromEuler({90, 90, 0}), composed);
    // Pitching 90 first tips forward to straight down; the turn about y then leaves it there.
    expectNear(core::quatFromEuler({90, 90, 0}) * core::kForward, {0, -1, 0});
    // Rolling first turns right into up, which the later turn about y keeps.
    expectNear(core::quatFromEuler({0, 90, 90}) * core::kRight, core::kUp);
    expectSameRotation(
        core::quatFromEuler({20, 30, 40}),
        core::quatFromEuler({0, 30, 0}) * core::quatFromEuler({20, 0, 0}) * core::quatFromEuler({0, 0, 40}));
}

TEST(Math, LookRotationFacesForwardWithUpHint) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},    {{0, 0, -5}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}}, {{1, 0, 1}, {0, 1, 0.5f}}, {{0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quat q = core::lookRotation(c.forward, c.up);
        expectNear(q * core::kForward, glm::normalize(c.forward));
        Vec3 up = q * core::kUp;
        EXPECT_GT(glm::dot(up, c.up), 0.0f);
        // Up stays in the plane of the hint and forward: right is perpendicular to the hint.
        EXPECT_NEAR(glm::dot(q * core::kRight, c.up), 0.0f, 1e-4f);
    }
    expectSameRotation(core::lookRotation(core::kRight), core::quatFromEuler({0, 90, 0}));

    // Forward along the up hint, or no forward at all: still a valid rotation.
    Quat straightUp = core::lookRotation(core::kUp);
    expectNear(straightUp * core::kForward, core::kUp);
    EXPECT_NEAR(glm::length(straightUp), 1.0f, 1e-5f);
    EXPECT_EQ(core::lookRotation({0, 0, 0}), Quat(1, 0, 0, 0));
}

TEST(Math, MoveTowardsLandsExactlyOnTarget) {
    const Vec3 target{1, 2, 3};
    Vec3 p{0, 0, 0};
    int steps = 0;
    while (p != target && steps < 100) {
        Vec3 next = core::moveTowards(p, target, 0.3f);
        EXPECT_LE(glm::length(next - p), 0.3f + 1e-5f);
        p = next;
        ++steps;
    }
    EXPECT_EQ(p, target);
    EXPECT_EQ(steps, 13);  // length 3.74 in steps of 0.3
    EXPECT_EQ(core::moveTowards(target, target, 0.5f), target);

    float x = 5;
    for (int i = 0; i < 30 && x != -1.0f; ++i) x = core::moveTowards(x, -1.0f, 0.7f);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(core::moveTowards(0.0f, 0.25f, 1.0f), 0.25f);
}

TEST(Math, LerpClampsT) {
    struct Case {
        float t, expected;
    };
    for (auto [t, expected] : {Case{-1, 2}, Case{0, 2}, Case{0.25f, 4}, Case{1, 10}, Case{3, 10}}) {
        EXPECT_EQ(core::lerp(2.0f, 10.0f, t), expected) << t;
    }
    EXPECT_EQ(core::lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 2.0f), Vec3(2, 4, 6));
    EXPECT_EQ(core::lerp(core::Vec2{1, 1}, core::Vec2{3, 5}, 0.5f), core::Vec2(2, 3));
    EXPECT_EQ(core::lerp(core::Color{0, 0, 0, 0}, core::Color{1, 1, 1, 1}, -4.0f), core::Color(0, 0, 0, 0));
}

TEST(Math, NlerpTakesTheShortWay) {
    // -q is the same rotation as q; halfway must be 45 degrees, not a spin the long way round.
    Quat quarterTurn = core::quatFromEuler({0, 90, 0});
    expectSameRotation(core::nlerp(Quat(1, 0, 0, 0), -quarterTurn, 0.5f), core::quatFromEuler({0, 45, 0}));
    expectSameRotation(core::nlerp(Quat(1, 0, 0, 0), quarterTurn, 7.0f), quarterTurn);
}

}  // namespace
