// The plain arm station takes only cups gathered into the line, never the main
// cup that carries the character nor a cup still lying on the track.
#include <gtest/gtest.h>

#include "coffee/takecoffee.h"
#include "harness/Bootstrap.h"
#include "core/BoxCollider.h"
#include "core/Engine.h"

namespace {

// Each case boots a fresh engine, picks one cup of scene 6 and hands its collider straight to the
// arm station's trigger handler, so no cup has to travel there. The station's flag and the cup's
// active state are then checked together: a taken cup is also switched off, a refused one stays
// on.
struct Case {
    const char* cup;
    bool joinLineFirst;
    bool taken;
};
// GoogleTest finds this by argument type and uses it to name the case in a failure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.cup << (c.joinLineFirst ? " in the line" : ""); }

class ArmStationTest : public ::testing::TestWithParam<Case> {};

TEST_P(ArmStationTest, TakesOnlyLineCups) {
    const Case& c = GetParam();
    core::BootOptions options;
    options.seed = 1;
    auto engine = core::makeGameEngine(std::move(options));
    engine->loadScene(6);
    engine->runFrame(1.0f / 60);
    core::GameObject* cup = engine->findPath(c.cup);
    core::GameObject* line = engine->findPath("Runner");
    ASSERT_TRUE(cup && line);
    // Cup0 is tried with and without this reparenting, so its place under Runner alone decides
    // between taken and refused.
    if (c.joinLineFirst) cup->transform().setParent(&line->transform());
    core::GameObject* station = engine->findPath("Levels/Level3/Arm16");
    ASSERT_NE(station, nullptr);
    takecoffee* arm = station->getComponent<takecoffee>();
    core::BoxCollider* collider = cup->getComponent<core::BoxCollider>();
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(collider, nullptr);
    arm->onTriggerEntered(*collider);
    EXPECT_EQ(arm->istake, c.taken);
    EXPECT_EQ(cup->activeSelf(), !c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cups, ArmStationTest,
                         ::testing::Values(Case{"Runner/MainCup", false, false},
                                           Case{"Levels/Level1/Cup0", false, false},
                                           Case{"Levels/Level1/Cup0", true, true}));

}  // namespace
