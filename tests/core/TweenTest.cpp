/*
 * Starts tweens on objects in a real EngineHost, advances it by fixed frames of 1/60 second and
 * checks positions, rotations and completion calls at chosen frames. Durations are therefore
 * counted in frames: 60 make one second at normal time scale. Completions are observed through a
 * small component whose operation is looked up by name, and Error-level log messages are collected
 * for the tests that provoke or rule them out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Tween.h"

namespace {

using core::Vec3;

// Counts calls, so a test can tell one completion from none or several. The string given to op is
// the name setOnComplete has to use.
struct TweenTarget : core::Component {
    int completions = 0;
    void Arrived() { ++completions; }
    static void describe(core::TypeBuilder<TweenTarget>& t) { t.op("Arrived", &TweenTarget::Arrived); }
};

void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation (either sign of the quaternion).
void expectSameRotation(core::Quat a, core::Quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1, 1e-5f); }

class TweenTest : public ::testing::Test {
protected:
    core::EngineHost engine;
    std::vector<std::string> errors;
    // Declared after errors, which the callback fills. The destructor detaches it before any
    // member goes away, so messages logged while the engine shuts down never reach a destroyed
    // vector.
    int sink = core::log::attachSink([this](const core::LogLine& l) {
        if (l.level == core::LogLevel::Error) errors.push_back(l.message);
    });
    ~TweenTest() override { core::log::detachSink(sink); }

    core::GameObject& object(Vec3 position = {0, 0, 0}) {
        // Every object gets this same name, which the completion error expected in the last test
        // quotes.
        auto& o = engine.createObject("Mover");
        o.transform().setLocalPosition(position);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1 / 60.0f);
    }
};

TEST_F(TweenTest, ArrivesExactlyAfterDelayAndDurationThenCompletesOnce) {
    auto& o = object({0.1f, 0.2f, 0.3f});
    auto& t = o.addComponent<TweenTarget>();
    Vec3 goal{1.7f, -2.3f, 0.9f};
    // No duration is given, so the default of one second applies: the delay takes frames 1 to 60
    // and the move frames 61 to 120.
    core::tweens().moveLocal(o, goal).setDelay(1).setOnComplete(o, "Arrived");

    frames(60);  // the delay
    expectNear(o.transform().localPosition(), {0.1f, 0.2f, 0.3f}, 1e-6f);
    frames(59);
    // After 119 frames the move is one frame short of its end.
    EXPECT_NE(o.transform().localPosition(), goal);
    EXPECT_EQ(t.completions, 0);
    frames(1);
    // Exact equality on purpose: the last frame must set the goal itself, not an interpolated
    // value with rounding error.
    EXPECT_EQ(o.transform().localPosition(), goal);
    EXPECT_EQ(t.completions, 1);
    frames(30);
    EXPECT_EQ(t.completions, 1);
    EXPECT_EQ(core::tweens().activeCount(), 0u);
}

// Every tween a game starts without naming a curve eases out exponentially:
// halfway through its time it has covered (1 - 2^-5) / (1 - 2^-10) of the way
// (the curve scaled to end exactly on 1), not half.
TEST_F(TweenTest, WithoutANamedCurveItEasesOutExponentially) {
    auto& o = object();
    core::tweens().moveLocal(o, {1, 0, 0}, 1);
    frames(30);
    // (31/32) / (1023/1024) = 992/1023, about 0.970.
    EXPECT_NEAR(o.transform().localPosition().x, 992.0f / 1023.0f, 1e-4f);
}

TEST_F(TweenTest, PingPongKeepsGoingAndNeverCompletes) {
    auto& o = object();
    auto& t = o.addComponent<TweenTarget>();
    // One way takes 0.5 s, or 30 frames, so with linear easing each 15 frames cover 2 of the 4
    // units.
    core::tweens().moveLocal(o, {0, 4, 0}, 0.5f).setEase("linear").setLoopPingPong().setOnComplete(o, "Arrived");
    std::vector<float> heights;
    for (int i = 0; i < 8; ++i) {  // every quarter swing
        frames(15);
        heights.push_back(o.transform().localPosition().y);
    }
    std::vector<float> expected{2, 4, 2, 0, 2, 4, 2, 0};
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-3f) << i;
    EXPECT_EQ(t.completions, 0);
    // Still active after two full trips there and back, as a looping tween has no end of its own.
    EXPECT_EQ(core::tweens().activeCount(), 1u);
}

TEST_F(TweenTest, FollowsTheTimeScale) {
    auto& o = object();
    core::tweens().moveLocal(o, {0, 0, 6}).setEase("linear");
    engine.setTimeScale(0);
    // Two seconds of real frames at scale 0 add no tween time, so the position stays exactly at
    // the start.
    frames(120);
    EXPECT_EQ(o.transform().localPosition(), Vec3(0, 0, 0));
    engine.setTimeScale(0.5f);
    frames(60);  // half a second of game time
    EXPECT_NEAR(o.transform().localPosition().z, 3, 1e-3f);
}

TEST_F(TweenTest, RotationsReachTheirTargets) {
    auto& single = object();
    single.transform().setLocalEulerAngles({0, 30, 10});
    core::tweens().rotateLocalAxis(single, core::Axis::X, 180, 0.25f).setEase("linear");
    // 8/60 s of 0.25 s is 0.533 of the way, and 0.533 * 180 = 96.
    frames(8);  // part way (96 degrees) the other two angles are untouched
    expectSameRotation(single.transform().localRotation(), core::quatFromEuler({96, 30, 10}));
    frames(8);
    expectSameRotation(single.transform().localRotation(), core::quatFromEuler({180, 30, 10}));

    auto& turning = object();
    // The amount is in full turns: 0.25 about Y is the 90 degrees expected below.
    core::tweens().rotateBy(turning, {0, 1, 0}, 0.25f, 0.5f);
    auto& euler = object();
    core::tweens().rotateLocal(euler, {0, 270, 45}, 0.5f);
    // The tweens last 30 frames; the extra one absorbs rounding in the summed frame times.
    frames(31);
    expectNear(turning.transform().localEulerAngles(), {0, 90, 0}, 1e-3f);
    expectSameRotation(euler.transform().localRotation(), core::quatFromEuler({0, 270, 45}));
}

TEST_F(TweenTest, AHalfTurnGoesTheWayItsSignSays) {
    // Both are half a turn away; the sign of the target picks the way round.
    auto& positive = object();
    auto& negative = object();
    core::tweens().rotateLocalAxis(positive, core::Axis::Y, 180, 0.25f).setEase("linear");
    core::tweens().rotateLocalAxis(negative, core::Axis::Y, -180, 0.25f).setEase("linear");
    frames(8);  // a little past a quarter of the way
    EXPECT_NEAR(positive.transform().localEulerAngles().y, 96, 1e-2f);
    // Angles are read back between 0 and 360, so -96 appears as 264. At the end both would show
    // the same rotation, which is why they are compared on the way.
    EXPECT_NEAR(negative.transform().localEulerAngles().y, 360 - 96, 1e-2f);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
    auto& parent = object({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = engine.createObject("Child", &parent.transform());
    // The target is in world space: with the parent at x 5 and scale 2, the child's local x must
    // end at (1 - 5) / 2 = -2.
    core::tweens().move(child, {1, 1, 1}, 0.5f);
    core::tweens().moveAxis(parent, core::Axis::Y, 3, 0.5f);
    frames(31);
    expectNear(parent.transform().position(), {5, 3, 0}, 1e-6f);
    // The parent moves along Y only, so its own tween cannot disturb the child's x.
    EXPECT_NEAR(child.transform().position().x, 1, 1e-4f);
}

TEST_F(TweenTest, StopsWithItsObjectAndReportsBadRequests) {
    auto& o = object();
    // The completion goes to a separate object that outlives the mover, so a count of 0 means the
    // tween was dropped, not that its receiver was gone.
    auto& watcher = object().addComponent<TweenTarget>();
    core::tweens().moveLocal(o, {1, 0, 0}).setOnComplete(watcher.gameObject(), "Arrived");
    frames(10);
    engine.destroy(o);
    // Together with the 10 frames before, this runs well past the 60 the tween would have needed.
    frames(70);
    EXPECT_EQ(watcher.completions, 0);
    EXPECT_EQ(core::tweens().activeCount(), 0u);
    EXPECT_TRUE(errors.empty());

    // Has no TweenTarget, so "Arrived" cannot be found when the move completes.
    auto& plain = object();
    core::tweens().moveLocal(plain, {1, 0, 0}, 0.1f).setEase("wobbly").setOnComplete(plain, "Arrived");
    frames(10);
    EXPECT_EQ(plain.transform().localPosition(), Vec3(1, 0, 0));  // default curve, still arrives
    // The easing error comes first, the completion error only once the 0.1 s move has ended. The
    // count is asserted because both entries are indexed next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "tween: unknown easing \"wobbly\"");
    EXPECT_EQ(errors[1], "tween completion: \"Mover\" has no operation \"Arrived\"");
}

}  // namespace

SNACKBOX_REGISTER(TweenTarget, "TweenTest.Target");
