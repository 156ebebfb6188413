/*
 * Feeds pointer input to an engine and checks which object hears of it. The press picks the object
 * whose collider lies under the pointer, and the drags and the release that follow go to that same
 * object. Fed input is delivered when the next frame runs, so the tests alternate feeding and
 * frames, then compare the letters the box has collected.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/EngineHost.h"
#include "core/PointerRouting.h"

namespace {

struct PressLog : core::Component {
    std::string heard;  // P pressed, D dragged, R released
    void onPointerPressed() override { heard += 'P'; }
    void onPointerDragged() override { heard += 'D'; }
    void onPointerReleased() override { heard += 'R'; }
};

// A camera at z -10 looking at a unit box at the origin, which covers the
// middle of the 720x1280 screen.
class InputRoutingTest : public ::testing::Test {
protected:
    core::EngineHost engine;
    PressLog* target = nullptr;
    core::Vec2 centre{360, 640};

    void SetUp() override {
        auto& cam = engine.createObject("Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<core::Camera>();
        auto& box = engine.createObject("Box");
        box.addComponent<core::BoxCollider>();
        target = &box.addComponent<PressLog>();
    }
    void frame() { engine.runFrame(1 / 60.0f); }
};

TEST_F(InputRoutingTest, PressOnColliderReachesItsObjectThroughDragAndRelease) {
    engine.feedInput().pressPointer(centre);
    frame();
    EXPECT_EQ(target->heard, "P");
    frame();                                      // held still: no drag
    engine.feedInput().movePointer({600, 1200});  // off the box: the press stays with it
    frame();
    engine.feedInput().movePointer({610, 1200});
    frame();
    engine.feedInput().releasePointer();
    frame();
    // Two moves in two frames give two D's; the frame held still gives none, nor does the frame
    // after the release.
    EXPECT_EQ(target->heard, "PDDR");
    frame();
    EXPECT_EQ(target->heard, "PDDR");
}

TEST_F(InputRoutingTest, PressBesideTheColliderReachesNothing) {
    engine.feedInput().pressPointer({50, 50});
    frame();
    // The pointer crosses the box only after a press that hit nothing, so the box may hear neither
    // a drag nor a release.
    engine.feedInput().movePointer(centre);
    frame();
    engine.feedInput().releasePointer();
    frame();
    EXPECT_EQ(target->heard, "");
}

TEST_F(InputRoutingTest, UiGetsFirstRefusal) {
    // The centre has y 640, so the UI claims the press even though the box lies under it.
    core::PointerRouting::in(engine).uiTakesPress = [](core::Vec2 at) { return at.y > 600; };
    engine.feedInput().pressPointer(centre);
    frame();
    engine.feedInput().movePointer({360, 650});
    frame();
    engine.feedInput().releasePointer();
    frame();
    EXPECT_EQ(target->heard, "");
}

TEST_F(InputRoutingTest, PressAndReleaseInOneFrameArriveInOrder) {
    engine.feedInput().pressPointer(centre);
    engine.feedInput().releasePointer();
    frame();
    EXPECT_EQ(target->heard, "PR");
    // The release must also clear the pressed object, even when the press came in the same frame.
    EXPECT_EQ(core::PointerRouting::in(engine).pressedObject(), nullptr);
}

}  // namespace
