#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/BoxCollider.h"
#include "core/Contact.h"
#include "core/EngineHost.h"
#include "core/Physics.h"
#include "core/Rigidbody.h"
#include "core/SphereCollider.h"

namespace {

using core::Vec3;

// Records the contact hooks it hears, with the other side's object name.
struct ContactLog : core::Component {
    std::vector<std::string> entered, began, ended;
    // A trigger reports the other collider, so the name is that of the object holding the
    // collider, which may be a child of the body's object.
    void onTriggerEntered(core::Collider& other) override { entered.push_back(other.name()); }
    void onCollisionBegan(const core::Contact& c) override { began.push_back(c.gameObject->name()); }
    void onCollisionEnded(const core::Contact& c) override { ended.push_back(c.gameObject->name()); }
    std::size_t total() const { return entered.size() + began.size() + ended.size(); }
};

class PhysicsTest : public ::testing::Test {
protected:
    core::EngineHost engine;

    core::GameObject& object(const std::string& name, Vec3 position, core::GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setLocalPosition(position);
        return o;
    }
    core::BoxCollider& box(core::GameObject& o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto& c = o.addComponent<core::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    core::Rigidbody& body(core::GameObject& o, bool kinematic) {
        auto& b = o.addComponent<core::Rigidbody>();
        b.isKinematic = kinematic;
        return b;
    }
    // One fixed step per frame.
    void steps(int n) {
        // A frame exactly one fixed step long makes the world step once, so n counts physics steps
        // as well as frames.
        for (int i = 0; i < n; ++i) engine.runFrame(core::Time::kFixedStep);
    }
};

// A kinematic runner carried by a moving parent (which has no body) passes
// through a static obstacle: once as a trigger, once as a solid.
struct PassCase {
    bool obstacleIsTrigger;
    std::size_t entered, began, ended;
};

class PassThroughTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// Only the carrier is moved, and it has no body, so the world must pick up the motion from the
// parent's transform. The body is on the runner and the collider on its child, and the hooks are
// expected on both.
TEST_P(PassThroughTest, KinematicChildOfMovingObjectMeetsStaticObstacleOnce) {
    const PassCase& c = GetParam();
    auto& carrier = object("Carrier", {0, 0, 0});
    auto& runner = object("Runner", {0, 0.5f, 0}, &carrier);
    body(runner, true);
    auto& runnerLog = runner.addComponent<ContactLog>();
    auto& sensor = object("Sensor", {0, 0, 0.5f}, &runner);  // a collider of the runner's body
    box(sensor, {0.5f, 0.5f, 0.5f});
    auto& sensorLog = sensor.addComponent<ContactLog>();
    auto& obstacle = object("Obstacle", {0, 0.5f, 5});
    box(obstacle, {2, 2, 1}, c.obstacleIsTrigger);
    auto& obstacleLog = obstacle.addComponent<ContactLog>();

    for (int i = 0; i < 100; ++i) {  // z 0 -> 10, through the obstacle and out
        // The sensor's front face is 0.75 ahead of the carrier and its back 0.25, while the
        // obstacle spans z 4.5 to 5.5: they overlap from about z 3.75 to 5.25, some fifteen steps,
        // yet one entry is counted.
        carrier.transform().translate({0, 0, 0.1f});
        steps(1);
    }

    for (auto* log : {&runnerLog, &sensorLog}) {
        EXPECT_EQ(log->entered.size(), c.entered);
        EXPECT_EQ(log->began.size(), c.began);
        EXPECT_EQ(log->ended.size(), c.ended);
        for (auto& name : log->entered) EXPECT_EQ(name, "Obstacle");
    }
    EXPECT_EQ(obstacleLog.entered.size(), c.entered);
    EXPECT_EQ(obstacleLog.began.size(), c.began);
    EXPECT_EQ(obstacleLog.ended.size(), c.ended);
    for (auto& name : obstacleLog.entered) EXPECT_EQ(name, "Sensor");  // the collider, not its body's object
}

// The trigger gives one entry and no collision hooks; the solid gives one beginning and one end,
// though neither side is a dynamic body.
INSTANTIATE_TEST_SUITE_P(Obstacles, PassThroughTest,
                         ::testing::Values(PassCase{true, 1, 0, 0}, PassCase{false, 0, 1, 1}));

// Whether a kinematic probe touches a still collider, by shape and placement:
// the overlap tests that stand in for contact generation where no dynamic body
// takes part. Shapes begin to touch when they overlap.
struct TouchCase {
    const char* what;
    bool probeIsSphere, targetIsSphere, trigger;
    Vec3 at;           // the target's position; the probe (size 1, or radius 0.5) sits at the origin
    Vec3 targetEuler;  // degrees
    bool touches;
};

class TouchTest : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, ProbeTouchesTargetAsItsShapesOverlap) {
    const TouchCase& c = GetParam();
    auto& probe = object("Probe", {0, 0, 0});
    body(probe, true);
    if (c.probeIsSphere)
        probe.addComponent<core::SphereCollider>().radius = 0.5f;
    else
        box(probe);
    auto& target = object("Target", c.at);
    target.transform().setEulerAngles(c.targetEuler);
    if (c.targetIsSphere) {
        auto& s = target.addComponent<core::SphereCollider>();
        s.radius = 0.5f;
        s.isTrigger = c.trigger;
    } else {
        box(target, {1, 1, 1}, c.trigger);
    }
    auto& log = target.addComponent<ContactLog>();
    steps(2);
    EXPECT_EQ(log.total(), c.touches ? 1u : 0u);
    if (!c.trigger && c.touches) {
        ASSERT_EQ(log.began.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TouchTest,
    ::testing::Values(TouchCase{"boxes overlapping", false, false, false, {0.9f, 0, 0}, {0, 0, 0}, true},
                      TouchCase{"boxes just apart", false, false, false, {1.002f, 0, 0}, {0, 0, 0}, false},
                      TouchCase{"trigger overlapping", false, false, true, {0.99f, 0, 0}, {0, 0, 0}, true},
                      TouchCase{"trigger just apart", false, false, true, {1.002f, 0, 0}, {0, 0, 0}, false},
                      // Turned 45 degrees about y its corner reaches 0.707 from its centre.
                      TouchCase{"turned box, corner in", false, false, false, {1.2f, 0, 0}, {0, 45, 0}, true},
                      TouchCase{"turned box, corner out", false, false, false, {1.25f, 0, 0}, {0, 45, 0}, false},
                      // Turned about two axes, its edge comes nearest the probe's edge.
                      TouchCase{"crossed edges apart", false, false, false, {1.15f, 1.15f, 0}, {45, 0, 45}, false},
                      TouchCase{"crossed edges in", false, false, false, {0.9f, 0.9f, 0}, {45, 0, 45}, true},
                      TouchCase{"sphere by a box face", true, false, false, {0.95f, 0, 0}, {0, 0, 0}, true},
                      TouchCase{"sphere off a box corner", true, false, false, {0.9f, 0.9f, 0}, {0, 0, 0}, false},
                      TouchCase{"box by a sphere", false, true, false, {0.95f, 0, 0}, {0, 0, 0}, true},
                      TouchCase{"spheres overlapping", true, true, false, {0.99f, 0, 0}, {0, 0, 0}, true},
                      TouchCase{"spheres apart", true, true, true, {1.1f, 0, 0}, {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsTest, SolidContactWithoutDynamicBodyGivesNormalFromTheOtherSide) {
    auto& probe = object("Probe", {0, 0, 0});
    body(probe, true);
    box(probe);
    struct NormalLog : core::Component {
        Vec3 normal{0, 0, 0};
        void onCollisionBegan(const core::Contact& c) override { normal = c.normal; }
    };
    auto& probeLog = probe.addComponent<NormalLog>();
    auto& wall = object("Wall", {0.95f, 0, 0});
    box(wall);
    auto& wallLog = wall.addComponent<NormalLog>();
    steps(2);
    EXPECT_NEAR(probeLog.normal.x, -1, 1e-4f);  // from the wall towards the probe
    EXPECT_NEAR(wallLog.normal.x, 1, 1e-4f);
}

// A collider without a body that moves meets bodies as it did standing still,
// and still never meets another collider without a body.
TEST_F(PhysicsTest, MovingColliderWithoutBodyMeetsBodiesOnly) {
    auto& runner = object("Runner", {0, 0, 0});
    body(runner, true);
    box(runner);
    auto& runnerLog = runner.addComponent<ContactLog>();
    auto& wall = object("Wall", {0, 0, 3});
    box(wall);
    auto& wallLog = wall.addComponent<ContactLog>();
    auto& slider = object("Slider", {0, 0, -3});
    box(slider, {0.5f, 0.5f, 0.5f});
    auto& sliderLog = slider.addComponent<ContactLog>();
    for (int i = 0; i < 60; ++i) {  // z -3 -> 9: through the runner, then through the wall
        slider.transform().translate({0, 0, 0.2f});
        steps(1);
    }
    EXPECT_EQ(sliderLog.began, (std::vector<std::string>{"Runner"}));
    EXPECT_EQ(sliderLog.ended, (std::vector<std::string>{"Runner"}));
    EXPECT_EQ(runnerLog.began, (std::vector<std::string>{"Slider"}));
    EXPECT_EQ(wallLog.total(), 0u);
}

// Colliders that come and go (as clones do) each begin and end their own
// contacts, however many have left the world before them.
TEST_F(PhysicsTest, ManyCollidersComingAndGoingKeepTheirOwnContacts) {
    auto& runner = object("Runner", {0, 0, 0});
    body(runner, true);
    box(runner, {4, 1, 1});
    auto& runnerLog = runner.addComponent<ContactLog>();
    std::vector<core::GameObject*> pickups;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 8; ++i) {
            auto& p = object("Pickup" + std::to_string(i), {static_cast<float>(i) * 0.5f - 1.75f, 0, 0});
            box(p, {0.2f, 0.2f, 0.2f});
            pickups.push_back(&p);
        }
        steps(1);
        for (std::size_t i = 0; i < pickups.size(); i += 2) engine.destroy(*pickups[i]);  // half go, in a row
        steps(1);
        runner.transform().translate({0, 5, 0});  // the rest end
        steps(1);
        runner.transform().translate({0, -5, 0});
        for (std::size_t i = 1; i < pickups.size(); i += 2) engine.destroy(*pickups[i]);
        pickups.clear();
        steps(1);
    }
    // Each round: 8 begin; the odd 4 end when the runner leaves; back, they
    // begin again in the step before their destruction.
    EXPECT_EQ(runnerLog.began.size(), 60u);
    EXPECT_EQ(runnerLog.ended.size(), 20u);
}

// Steps without a dynamic body only find what touches; the first body to be
// simulated afterwards is not flung by kinematic ones that moved meanwhile.
TEST_F(PhysicsTest, KinematicMovedBeforeAnyDynamicBodyStartsAtRest) {
    auto& pusher = object("Pusher", {0, 0, 0});
    body(pusher, true);
    box(pusher);
    for (int i = 0; i < 10; ++i) {
        pusher.transform().translate({0, 0, 3});
        steps(1);
    }
    auto& crate = object("Crate", {0, 0, 30.69f});  // just touching the pusher's far face
    auto& rb = body(crate, false);
    rb.useGravity = false;
    box(crate, {0.4f, 0.4f, 0.4f});
    steps(2);
    EXPECT_LT(glm::length(rb.velocity()), 1.0f);
}

// Both boxes of the player overlap each other and the pickup. The pickup pairs must be reported,
// the player's own pair must not, since both colliders belong to the body on Player.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverMeetAndStaticPairsNeverMeet) {
    auto& player = object("Player", {0, 0, 0});
    body(player, true);
    box(player, {1, 1, 1});
    auto& playerLog = player.addComponent<ContactLog>();
    auto& volume = object("Volume", {0, 0, 0}, &player);  // overlaps the player's own box
    box(volume, {2, 2, 2}, true);
    auto& volumeLog = volume.addComponent<ContactLog>();

    auto& wallA = object("WallA", {10, 0, 0});  // two overlapping static colliders
    box(wallA, {2, 2, 2});
    auto& wallALog = wallA.addComponent<ContactLog>();
    auto& wallB = object("WallB", {10, 0, 0});
    // A trigger, so if static pairs did meet, WallA would log an entry.
    box(wallB, {1, 1, 1}, true);

    auto& pickup = object("Pickup", {0, 0, 0});  // meets both colliders of the player's body
    box(pickup, {0.5f, 0.5f, 0.5f}, true);
    auto& pickupLog = pickup.addComponent<ContactLog>();

    steps(10);
    EXPECT_EQ(pickupLog.entered, (std::vector<std::string>{"Player", "Volume"}));
    EXPECT_EQ(volumeLog.entered, (std::vector<std::string>{"Pickup"}));
    // The player hears its own collider and, as the body's object, the volume's.
    EXPECT_EQ(playerLog.entered, (std::vector<std::string>{"Pickup", "Pickup"}));
    EXPECT_EQ(playerLog.began.size() + volumeLog.began.size(), 0u);
    EXPECT_EQ(wallALog.total(), 0u);
}

// The floor's top is at 0.5 and the crate is half a unit from centre to base, so it rests at y =
// 1. The 200 steps are 4 s, while a fall of 2 units takes about 0.64 s, which leaves time to
// settle.
TEST_F(PhysicsTest, DynamicBoxDroppedOnStaticFloorComesToRest) {
    auto& floor = object("Floor", {0, 0, 0});
    box(floor, {10, 1, 10});
    auto& crate = object("Crate", {0, 3, 0});
    auto& rb = body(crate, true);  // held in the air until released, as the block tower does
    box(crate);
    auto& log = crate.addComponent<ContactLog>();
    steps(20);
    EXPECT_EQ(crate.transform().position().y, 3);

    rb.isKinematic = false;
    steps(200);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    ASSERT_FALSE(log.began.empty());
    EXPECT_EQ(log.began.front(), "Floor");
    EXPECT_EQ(log.began.size(), log.ended.size() + 1);  // still lying on it
}

// Many colliders placed in one step go into the world by another road than a
// few; a box falls onto a tile of the row either way, and lies on that tile.
class TileRowTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TileRowTest, DroppedBoxLandsOnItsTileOfARowPlacedInOneStep) {
    const int tiles = GetParam();
    for (int i = 0; i < tiles; ++i) box(object("Tile" + std::to_string(i), {0, 0, i * 1.5f}), {1, 1, 1});
    const int target = tiles * 3 / 4;
    auto& crate = object("Crate", {0, 2, target * 1.5f});
    body(crate, false);
    box(crate, {0.5f, 0.5f, 0.5f});
    auto& log = crate.addComponent<ContactLog>();
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.02f);
    EXPECT_EQ(log.began, (std::vector<std::string>{"Tile" + std::to_string(target)}));
}

// Keep one value on each side of the point where the road changes, or both runs test the same one.
INSTANTIATE_TEST_SUITE_P(FewOrMany, TileRowTest, ::testing::Values(8, 3000));

// A static collider that has stood still is placed again when anything that
// places it changes: its transform, a parent's, its parent, its own fields.
struct StaticChange {
    const char* what;
    // A plain function pointer, so the lambdas in the table may capture nothing and get all they
    // change as arguments.
    void (*change)(core::GameObject& wall, core::BoxCollider& box, core::GameObject& elsewhere);
    Vec3 nowAt;  // a point inside the collider after the change
    bool stillAtOrigin;
};

class StaticChangeTest : public PhysicsTest, public ::testing::WithParamInterface<StaticChange> {};

TEST_P(StaticChangeTest, ReachesTheWorld) {
    const StaticChange& c = GetParam();
    auto& parent = object("Parent", {0, 0, 0});
    auto& wall = object("Wall", {0, 0, 0}, &parent);
    auto& collider = box(wall);
    auto& elsewhere = object("Elsewhere", {-5, 0, 0});
    steps(3);
    c.change(wall, collider, elsewhere);
    steps(1);
    auto& physics = core::Physics::in(engine);
    // Starts 10 above the point and looks down. The wall holds the only collider, so a hit
    // anywhere is a hit on it.
    auto downAt = [&](Vec3 p) { return physics.raycast({p + Vec3(0, 10, 0), {0, -1, 0}}); };
    auto hit = downAt(c.nowAt);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider, &collider) << c.what;
    EXPECT_EQ(downAt({0, 0, 0}).has_value(), c.stillAtOrigin) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Changes, StaticChangeTest,
                         ::testing::Values(StaticChange{"own position",
                                                        [](auto& w, auto&, auto&) {
                                                            w.transform().setLocalPosition({5, 0, 0});
                                                        },
                                                        {5, 0, 0},
                                                        false},
                                           StaticChange{"parent's position",
                                                        [](auto& w, auto&, auto&) {
                                                            w.transform().parent()->setPosition({0, 0, 5});
                                                        },
                                                        {0, 0, 5},
                                                        false},
                                           StaticChange{"parent's rotation",
                                                        [](auto& w, auto&, auto&) {
                                                            // Moved off the parent's axis first, since turning
                                                            // the parent would leave a wall at the origin in
                                                            // place. Yaw 90 then takes +x to -z: (2, 0, 0) ends
                                                            // at (0, 0, -2).
                                                            w.transform().setLocalPosition({2, 0, 0});
                                                            w.transform().parent()->setEulerAngles({0, 90, 0});
                                                        },
                                                        {0, 0, -2},
                                                        false},
                                           StaticChange{"new parent",
                                                        [](auto& w, auto&, auto& e) {
                                                            // With false the wall keeps its local position of
                                                            // zero and so jumps to the new parent, at x = -5.
                                                            w.transform().setParent(&e.transform(), false);
                                                        },
                                                        {-5, 0, 0},
                                                        false},
                                           StaticChange{"size",
                                                        [](auto&, auto& b, auto&) {
                                                            // Now x runs from -10 to 10: 8 is inside, and so is
                                                            // the origin still.
                                                            b.size = {20, 1, 1};
                                                        },
                                                        {8, 0, 0},
                                                        true},
                                           StaticChange{"center",
                                                        [](auto&, auto& b, auto&) {
                                                            b.center = {0, 0, -6};
                                                        },
                                                        {0, 0, -6},
                                                        false}));

TEST_F(PhysicsTest, StandingColliderMeetsAStaticOneOnceABodyIsAddedAboveIt) {
    auto& holder = object("Holder", {0, 0, 0});
    auto& gem = object("Gem", {0, 0, 0}, &holder);
    box(gem, {1, 1, 1}, true);
    auto& pad = object("Pad", {0, 0, 0});
    box(pad);
    auto& log = pad.addComponent<ContactLog>();
    steps(3);
    EXPECT_EQ(log.total(), 0u);  // two static colliders never meet
    // The gem now belongs to a body, so the pair is no longer static with static; the entry must
    // come though nothing has moved.
    body(holder, true);
    steps(1);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Gem"}));
}

TEST_F(PhysicsTest, ForceChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        float mass;
        bool gravity;
        float expectedY;
    };
    // Velocity gained is force times step over mass: 50 * 0.02 / 1 = 1, half that for mass 2, and
    // with gravity 1 - 0.1962 = 0.8038.
    for (Case c : {Case{1, false, 1}, Case{2, false, 0.5f}, Case{1, true, 1 - 9.81f * core::Time::kFixedStep}}) {
        auto& o = object("Ball", {0, 0, 0});
        auto& rb = body(o, false);
        rb.mass = c.mass;
        rb.useGravity = c.gravity;
        o.addComponent<core::SphereCollider>();
        rb.addForce({0, 50, 0});
        steps(1);
        EXPECT_NEAR(rb.velocity().y, c.expectedY, 1e-4f) << "mass " << c.mass << " gravity " << c.gravity;
        EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
        steps(1);  // a force lasts one step
        // The force is spent: speed stays the same without gravity, and with it drops by another
        // 0.1962, to 0.6076.
        EXPECT_NEAR(rb.velocity().y, c.expectedY + (c.gravity ? -9.81f * core::Time::kFixedStep : 0), 1e-4f);
        // Clears the place, or the next case's ball would start inside this one.
        engine.destroyImmediate(o);
    }
}

TEST_F(PhysicsTest, DisabledOrDestroyedCollidersReportNothingMore) {
    auto& mover = object("Mover", {0, 0, 0});
    body(mover, true);
    auto& moverBox = box(mover);
    auto& moverLog = mover.addComponent<ContactLog>();
    auto& wall = object("Wall", {0, 0, 0.5f});
    box(wall);

    steps(2);
    ASSERT_EQ(moverLog.began.size(), 1u);
    moverBox.setEnabled(false);  // while touching: no end is reported
    steps(3);
    EXPECT_EQ(moverLog.ended.size(), 0u);
    moverBox.setEnabled(true);  // a fresh contact
    steps(2);
    EXPECT_EQ(moverLog.began.size(), 2u);
    engine.destroyImmediate(wall);
    steps(3);
    EXPECT_EQ(moverLog.ended.size(), 0u);
    auto& other = object("Other", {0, 0, -0.5f});
    box(other);
    steps(2);
    // Switching off the whole object, here while touching the new box, is as silent as switching
    // off the collider.
    mover.setActive(false);
    steps(2);
    EXPECT_EQ(moverLog.began.size(), 3u);
    EXPECT_EQ(moverLog.ended.size(), 0u);
}

TEST_F(PhysicsTest, ObjectScaleAppliesToColliderSize) {
    auto& strip = object("Strip", {0, 0, 0});
    // Scale 10 times size 1 makes the strip reach from x -5 to 5; unscaled it would end at 0.5,
    // well short of the probe at 4.
    strip.transform().setLocalScale({10, 1, 1});
    box(strip, {1, 1, 1}, true);
    auto& stripLog = strip.addComponent<ContactLog>();
    auto& probe = object("Probe", {4, 0, 0});  // inside only if the strip is 10 wide
    body(probe, true);
    probe.addComponent<core::SphereCollider>().radius = 0.2f;
    steps(2);
    EXPECT_EQ(stripLog.entered, (std::vector<std::string>{"Probe"}));
}

TEST_F(PhysicsTest, DynamicBodyCarriesChildCollidersAndRaycastFindsTheNearest) {
    auto& far = object("Far", {0, 0, 10});
    box(far);
    auto& dropped = object("Dropped", {0, 0, 5});
    auto& rb = body(dropped, false);
    rb.useGravity = false;
    auto& arm = object("Arm", {0, 2, 0}, &dropped);  // a part of the dynamic body
    box(arm);

    auto& physics = core::Physics::in(engine);
    // No step has run yet, so the query must see colliders that were only just added. The ray at
    // height 2 passes over Far, whose top is at 0.5, and meets the near face of Arm at 5 - 0.5 =
    // 4.5.
    auto hit = physics.raycast({{0, 2, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Arm");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);

    // Ten steps are 0.2 s, so 10 units a second gives 2 down; with gravity on the drop would be
    // larger.
    rb.setVelocity({0, -10, 0});
    steps(10);  // the body moves 2 down, taking the arm out of the ray
    EXPECT_NEAR(arm.transform().position().y, 0, 1e-3f);
    hit = physics.raycast({{0, 2, 0}, {0, 0, 1}});
    EXPECT_FALSE(hit);
    hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Arm");  // nearer than the box behind it
}

}  // namespace
