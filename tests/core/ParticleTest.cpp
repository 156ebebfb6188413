/*
 * Plays particle emitters in an engine at 60 frames a second and checks how many particles live,
 * how they move, how size and colour change, which space they follow and where their randomness
 * comes from. Most tests set an emitter's fields, call Play, advance time with run and read a
 * particle through quad, which gives its position, size and colour as drawn. The last two go
 * through scene files instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/Camera.h"
#include "core/EngineHost.h"
#include "core/ParticleEmitter.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"

namespace {

constexpr float kDt = 1.0f / 60;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { core::installServices(engine); }

    core::ParticleEmitter& emitter(core::Vec3 at = {0, 0, 0}) {
        auto& o = engine.createObject("Emitter");
        o.transform().setPosition(at);
        auto& e = o.addComponent<core::ParticleEmitter>();
        // Nothing may be emitted before the test has set its fields and calls Play itself.
        e.playOnStart = false;
        return e;
    }
    // One particle that stands still where it starts, until gravity or its owner moves it.
    core::ParticleEmitter& single(core::Vec3 at = {0, 0, 0}, float lifetime = 10) {
        auto& e = emitter(at);
        e.speed = 0;
        e.lifetime = lifetime;
        e.burst = 1;
        return e;
    }
    void run(float seconds) {
        // Turns seconds into whole frames, so 0.1 is 6 frames and 0.55 is 33. The added half
        // rounds to the nearest, or a quotient just under 6 would lose a frame.
        for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) engine.runFrame(kDt);
    }

    core::EngineHost engine;
};

TEST_F(ParticleTest, BurstFillsThePoolOnceAndRepeatedPlaysReuseIt) {
    auto& e = emitter();
    e.burst = 50;
    e.maxParticles = 30;
    e.Play();
    EXPECT_EQ(e.liveCount(), 30u) << "a burst stops at the pool's size";
    // The address and capacity are noted after the first play; if any later Play or Emit
    // reallocated the pool, they could change.
    const core::Particle* storage = e.particles().data();
    std::size_t capacity = e.poolCapacity();
    for (int round = 0; round < 20; ++round) {
        e.Play();
        e.Emit(10);
        run(0.1f);
    }
    EXPECT_EQ(e.particles().data(), storage);
    EXPECT_EQ(e.poolCapacity(), capacity);
}

TEST_F(ParticleTest, SteadyRateEmitsForItsDurationAndParticlesDieAtTheEndOfTheirLives) {
    auto& e = emitter();
    e.rate = 30;
    e.duration = 1;
    e.lifetime = 0.5f;
    e.maxParticles = 100;
    e.Play();
    run(0.4f);
    EXPECT_NEAR(double(e.liveCount()), 12, 1) << "30 a second for 0.4 s, none dead yet";
    run(0.8f);
    // 1.2 seconds have run by now, past the duration of 1. A particle born at the very end lives
    // until 1.5, so at 1.75 none is left.
    EXPECT_FALSE(e.emitting());
    run(0.55f);
    EXPECT_EQ(e.liveCount(), 0u);
}

TEST_F(ParticleTest, GravityAndDragShapeTheFlightAndTimeScaleZeroFreezesIt) {
    auto& e = single({0, 10, 0});
    e.gravity = 10;
    e.Play();
    run(1);
    float fallen = 10 - e.quad(e.particles()[0]).position.y;
    // Half of 10 times one second squared is 5; the tolerance leaves room for motion computed
    // frame by frame.
    EXPECT_NEAR(fallen, 5, 0.2) << "half g t squared";

    engine.setTimeScale(0);
    core::Vec3 held = e.quad(e.particles()[0]).position;
    run(1);
    EXPECT_EQ(e.quad(e.particles()[0]).position, held);
    // The next emitter shares this engine and would not move while time stands still.
    engine.setTimeScale(1);

    auto& slowed = single({0, 10, 0});
    slowed.gravity = 10;
    slowed.drag = 4;
    slowed.Play();
    run(1);
    // The limit of 2.5 is half the 5 units fallen without drag.
    EXPECT_LT(10 - slowed.quad(slowed.particles()[0]).position.y, 2.5f) << "drag keeps the fall slow";
}

TEST_F(ParticleTest, SizeAndColourFollowTheLifeAndThePaletteTints) {
    auto& e = single({0, 0, 0}, 1);
    e.startSize = 1;
    e.endSize = 0;
    e.startColor = {1, 1, 1, 1};
    e.endColor = {0, 0, 0, 0};
    e.palette = {{1, 0, 0, 1}};
    e.Play();
    run(0.5f);
    core::ParticleQuad q = e.quad(e.particles()[0]);
    // Halfway through a life of one second, size and colour are halfway from 1 to 0. The red
    // palette entry keeps the red at 0.5 and multiplies the green to 0. The tolerance is a little
    // over one frame's share of the life, 1/60.
    EXPECT_NEAR(q.width, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.g, 0, 1e-6);
    EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleTest, LocalParticlesRideTheEmitterAndWorldOnesStayBehind) {
    for (auto [space, follows] : {std::pair{core::ParticleSpace::Local, true}, {core::ParticleSpace::World, false}}) {
        auto& e = single();
        e.space = space;
        e.Play();
        // The burst is born in Play, at x 0, and the emitter moves only afterwards, so a local
        // particle is drawn at 3 and a world one still at 0.
        e.transform().setPosition({3, 0, 0});
        run(0.1f);
        EXPECT_NEAR(e.quad(e.particles()[0]).position.x, follows ? 3 : 0, 1e-4);
    }
}

TEST_F(ParticleTest, CameraParticlesStayInFrontOfTheCameraWhereverItGoes) {
    auto& cameraObject = engine.createObject("Camera");
    cameraObject.addComponent<core::Camera>();
    auto& e = single();
    e.space = core::ParticleSpace::Camera;
    e.transform().setLocalPosition({0, 0, 2});  // two units ahead of the lens
    e.Play();
    cameraObject.transform().setPosition({5, 1, 0});
    cameraObject.transform().setLocalEulerAngles({0, 90, 0});  // now looking along +x
    run(0.1f);
    core::Vec3 p = e.quad(e.particles()[0]).position;
    // The camera stands at (5, 1, 0) and looks along +x, so two units ahead of it is (7, 1, 0).
    EXPECT_NEAR(p.x, 7, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
}

TEST_F(ParticleTest, TheEngineSeedDecidesTheSprayWhichDiffersEachPlayAndLeavesTheGameDrawsAlone) {
    auto spray = [&](core::ParticleEmitter& e) {
        e.Play();
        run(0.2f);
        std::vector<float> xs;
        for (const auto& p : e.particles()) xs.push_back(e.quad(p).position.x);
        return xs;
    };
    auto seeded = [&](std::uint64_t seed) {
        // The seed is set before the emitter is made and played, so equal seeds must give equal
        // positions.
        engine.random().setSeed(seed);
        auto& e = emitter();
        e.burst = 5;
        e.spread = 90;
        return spray(e);
    };
    EXPECT_EQ(seeded(7), seeded(7));
    EXPECT_NE(seeded(7), seeded(8));

    engine.random().setSeed(7);
    auto& e = emitter();
    e.burst = 5;
    e.spread = 90;
    auto first = spray(e);
    EXPECT_NE(spray(e), first) << "a second play sprays anew";
    // A fresh generator with seed 7 gives its first draw here. The engine's must match it after
    // two sprays, so an emitter may not take its numbers from the game's sequence.
    core::Random untouched(7);
    EXPECT_EQ(engine.random().range(0, 1000000), untouched.range(0, 1000000)) << "the game's next draw is its own";
}

TEST_F(ParticleTest, SceneFieldsLoadAndTheEmitterPlaysWhenEnabled) {
    ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/engine_particles.json"));
    engine.runFrame(kDt);
    auto* e = engine.findFirst<core::ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->liveCount(), 40u);
    EXPECT_EQ(e->palette.size(), 3u);
    EXPECT_EQ(e->space, core::ParticleSpace::World);
    std::set<float> reds;
    for (const auto& p : e->particles()) reds.insert(p.tint.r);
    EXPECT_GT(reds.size(), 1u) << "the palette mixes colours";

    e->gameObject().setActive(false);
    e->gameObject().setActive(true);
    engine.runFrame(kDt);
    // The count is 40 again, not the old particles with a new burst on top.
    EXPECT_EQ(e->liveCount(), 40u) << "each enabling plays afresh";
}

TEST_F(ParticleTest, AnUnknownSpaceNamesTheFileAndTheField) {
    std::string file = (std::filesystem::temp_directory_path() / "particles_bad_space.json").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the load reads it.
    std::ofstream(file)
        << R"({"name": "Bad", "objects": [{"name": "E", "components": [{"type": "ParticleEmitter", "space": "sideways"}]}]})";
    try {
        engine.scenes().build(file);
        FAIL() << "the load went through";
    } catch (const core::SceneFileError& error) {
        std::string what = error.what();
        // The message must hold the file, the field and the bad value, so that whoever edits the
        // scene can find the mistake.
        EXPECT_NE(what.find(file), std::string::npos) << what;
        EXPECT_NE(what.find("space"), std::string::npos) << what;
        EXPECT_NE(what.find("sideways"), std::string::npos) << what;
    }
    std::filesystem::remove(file);
}

}  // namespace
