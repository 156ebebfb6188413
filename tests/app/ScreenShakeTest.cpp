// The desktop's stand-in for vibration: a haptic request shakes the picture,
// unless the player asked for reduced motion.
#include <gtest/gtest.h>

#include "app/ScreenShake.h"
#include "core/EngineHost.h"

namespace {

TEST(ScreenShake, AHapticShakesThePictureButNotWithReducedMotion) {
    for (int reduced : {0, 1}) {
        core::EngineHost engine;
        engine.settings().setInt("ReducedMotion", reduced);
        app::ScreenShake shake(engine);
        shake.start(core::HapticKind::Vibrate);
        glm::vec2 offset = shake.advance(0.05f, 1);
        EXPECT_EQ(offset == glm::vec2(0), reduced == 1) << "ReducedMotion " << reduced;
        EXPECT_EQ(shake.advance(1, 1), glm::vec2(0));  // and it settles
    }
}

}  // namespace
