/*
 * Checks small components of the stack game, each on a bare engine without a scene file. A test
 * adds the component to a fresh object, runs frames where the effect depends on them, and reads
 * the result from the object, the engine or the component. SlowmoToggler is checked without a
 * frame, since its call must act at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/EngineHost.h"
#include "core/Registry.h"
#include "core/UIText.h"
#include "stack/CareerRun/LevelManager.h"
#include "stack/FPSDisplay.h"
#include "stack/ObjectLimit.h"
#include "stack/Singleton.h"
#include "stack/SlowmoToggler.h"
#include "stack/SpinObj.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Reads a number through the type information; the name must be one that the component's type
// describes.
double fieldNumber(const core::Component& c, const char* field) { return c.typeInfo()->field(field)->value(c).number; }

}  // namespace

TEST(StackScenery, SpinObjTurnsEitherWayAtThirtyToFiftyNineWholeDegrees) {
    std::set<int> seen;
    // One speed comes from each seed. Sixty values pass the checks, 30 to 59 in both signs, so 300
    // seeds give the four end values ample chances to appear.
    for (int seed = 1; seed <= 300; ++seed) {
        core::EngineHost engine;
        engine.random().setSeed(seed);
        auto& spin = engine.createObject("Prop").addComponent<SandwichStack::SpinObj>();
        engine.runFrame(kFrame);
        double speed = fieldNumber(spin, "currentSpeed");
        // Must hold before the cast to int below, which would silently cut off a fraction.
        ASSERT_EQ(speed, std::round(speed));
        ASSERT_GE(std::abs(speed), 30);
        ASSERT_LE(std::abs(speed), 59);
        seen.insert(static_cast<int>(speed));
    }
    // Seeing all four ends catches a range that is one short, such as one that stops at 58.
    EXPECT_TRUE(seen.count(-30) && seen.count(-59) && seen.count(30) && seen.count(59));
}

TEST(StackScenery, ObjectLimitKeepsTheUnitCubeByDefault) {
    core::EngineHost engine;
    auto& obj = engine.createObject("Toy");
    obj.addComponent<SandwichStack::ObjectLimit>();
    // x lies below the range and z above it, so they move to 0 and 1; y is already inside and
    // stays 0.5.
    obj.transform().setLocalPosition({-3, 0.5f, 7});
    engine.runFrame(kFrame);
    core::Vec3 p = obj.transform().localPosition();
    EXPECT_EQ(p, core::Vec3(0, 0.5f, 1));
}

TEST(StackScenery, SlowmoSetsExactlyAQuarterOrOne) {
    core::EngineHost engine;
    auto& toggler = engine.createObject("Dev").addComponent<SandwichStack::SlowmoToggler>();
    toggler.Slowmo(true);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.25f);
    toggler.Slowmo(false);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST(StackScenery, SecondSingletonRemovesItsOwnObject) {
    core::EngineHost engine;
    auto& first = engine.createObject("First");
    first.addComponent<SandwichStack::Singleton>();
    auto& second = engine.createObject("Second");
    second.addComponent<SandwichStack::Singleton>();
    engine.runFrame(kFrame);
    EXPECT_TRUE(first.alive());
    EXPECT_EQ(SandwichStack::Singleton::instance.getOrNull(), first.getComponent<SandwichStack::Singleton>());
    EXPECT_EQ(engine.findPath("Second"), nullptr);
}

TEST(StackScenery, FpsLabelIsForDevelopersOnly) {
    core::EngineHost engine;
    auto& label = engine.createObject("Fps");
    label.addComponent<core::UIText>();
    label.addComponent<SandwichStack::FPSDisplay>();
    engine.runFrame(kFrame);
    EXPECT_FALSE(label.activeSelf());
}

TEST(StackScenery, FpsLabelUpdatesOncePerIntervalAndResets) {
    core::EngineHost engine;
    engine.setDeveloperMode(true);
    auto& label = engine.createObject("Fps");
    auto& text = label.addComponent<core::UIText>();
    auto& fps = label.addComponent<SandwichStack::FPSDisplay>();
    fps.updateInterval = 0.25f;
    engine.runFrame(0.1f);  // Started, then the first counted frame
    engine.runFrame(0.1f);
    EXPECT_EQ(text.text(), "");
    // The counted time is now 0.3 s, the first total past the 0.25 s interval: 3 frames / 0.3 s =
    // 10 FPS, or 100 ms a frame.
    engine.runFrame(0.1f);
    EXPECT_EQ(text.text(), "10.00 FPS (100.0 ms)");
    EXPECT_FLOAT_EQ(fps.CurrentFPS(), 10);
    // One update at 10 FPS leaves these at 1 and 0.05, so neither is a plain mean or median of the
    // samples.
    EXPECT_FLOAT_EQ(fps.FPSAverage(), 1);
    EXPECT_FLOAT_EQ(fps.FPSMedian(), 0.05f);
    // Clearing the label reveals any new write. Two more frames make 0.2 s, too little for an
    // update as long as the 0.05 s overshoot of the last interval is not carried over.
    text.setText("");
    engine.runFrame(0.1f);
    engine.runFrame(0.1f);
    EXPECT_EQ(text.text(), "");
    fps.ResetMedianAndAverage();
    EXPECT_EQ(fps.FPSAverage(), 0);
    EXPECT_EQ(fps.FPSMedian(), 0);
    // Paused frames count no time and keep the figures finite.
    engine.setTimeScale(0);
    // These frames add 0.5 s unscaled but nothing scaled, so dividing by the scaled time would
    // show up as a value that is not finite.
    for (int i = 0; i < 5; ++i) engine.runFrame(0.1f);
    EXPECT_TRUE(std::isfinite(fps.CurrentFPS()));
}

TEST(StackScenery, LevelManagerPicksTheStoredLayoutOrARandomOneBeyondThem) {
    struct Case {
        int stored;
        bool hasKey;
    };
    // Without the key the first layout is expected. With three layouts, 3 is the first index past
    // the end and 40 is far beyond it.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{40, true}}) {
        core::EngineHost engine;
        if (c.hasKey) engine.settings().setInt("SandwichLevelNumber", c.stored);
        auto& manager = engine.createObject("LevelManager").addComponent<CareerRun::LevelManager>();
        // The list must be filled before the frame, by the end of which one layout has to be
        // chosen.
        for (int i = 0; i < 3; ++i) manager.levels.emplace_back(&engine.createObject("Level" + std::to_string(i)));
        engine.runFrame(kFrame);
        int active = 0, which = -1;
        for (int i = 0; i < 3; ++i)
            if (manager.levels[i]->activeSelf()) ++active, which = i;
        EXPECT_EQ(active, 1) << c.stored;
        // Beyond the list the choice is random, so only the count of active layouts can be
        // checked.
        if (c.stored < 3) {
            EXPECT_EQ(which, c.stored);
        }
    }
}
