// The sandwich components that the shipped scene cannot reach with swipes:
// the swipe sectors at every compass point, the stack layout entry points,
// the progress bar's rounding rule and the drag-along component.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/Camera.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/MeshRenderer.h"
#include "core/UISlider.h"
#include "sandwich/ProgressBar.h"
#include "sandwich/SetChildrenPosition.h"
#include "sandwich/SwipeParent.h"
#include "sandwich/SwipeManager.h"

namespace {

using Sandwich::Swipes;

// Collects the text of each log line from construction to destruction. The sink writes through the
// captured this, so a recorder has to stay where it was built for as long as it is attached. lines
// is declared before id_ and so is constructed before the sink that fills it is attached.
class LogRecorder {
public:
    LogRecorder() : id_(core::log::attachSink([this](const core::LogLine& l) { lines.push_back(l.message); })) {}
    ~LogRecorder() { core::log::detachSink(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

constexpr float kFrame = 1.0f / 60.0f;

// dx and dy are pixels from the point of the press, with y growing upwards: {0, 40} is a swipe up.
struct DragCase {
    float dx, dy;
    Swipes direction;
    std::vector<std::string> log;  // the lines of the last held frame
};

// The first logged line is the drag's angle as a fraction of pi, counted from the right and
// negative below it. For {6, -8}, atan2(-8, 6) is about -0.927, and divided by pi that gives
// -0.295. This lies nearer to -0.25 (bottom right) than to -0.5 (down). A drag of 9 pixels falls
// short of the minimum of 10, so it sets no direction and logs nothing.
TEST(SandwichSwipeManager, ReadsEachDragAsItsCompassSector) {
    const std::vector<DragCase> cases = {
        {0, 40, Swipes::Up, {"0.5", "Up"}},
        {0, -40, Swipes::Down, {"-0.5", "Down"}},
        {-40, 0, Swipes::Left, {"1", "Left"}},
        {40, 0, Swipes::Right, {"0", "Right"}},
        {30, 30, Swipes::TopRight, {"0.25", "top right"}},
        {-30, 30, Swipes::TopLeft, {"0.75", "top left"}},
        {30, -30, Swipes::BottomRight, {"-0.25", "bottom right"}},
        {-30, -30, Swipes::BottomLeft, {"-0.75", "bottom left"}},
        {6, -8, Swipes::BottomRight, {"-0.29516724", "bottom right"}},  // exactly 10 pixels long counts
        {0, 9, Swipes::None, {}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        core::EngineHost engine;
        auto& detector = engine.createObject("Slice").addComponent<Sandwich::SwipeManager>();
        engine.runFrame(kFrame);
        ASSERT_EQ(detector.minSwipeLength, 10);

        // The press gets a frame of its own, so that the move in the next frame is measured from
        // this point.
        engine.feedInput().pressPointer({300, 600});
        engine.runFrame(kFrame);
        engine.feedInput().movePointer({300 + c.dx, 600 + c.dy});
        // Attached after the press frame, so that the comparison sees just the lines of the frame
        // that holds the drag.
        LogRecorder log;
        engine.runFrame(kFrame);
        EXPECT_EQ(Sandwich::SwipeManager::direction, c.direction);
        EXPECT_EQ(log.lines, c.log);

        engine.feedInput().releasePointer();
        engine.runFrame(kFrame);
        // direction is static and outlives this case's engine, so the release has to clear it
        // before the next case starts.
        EXPECT_EQ(Sandwich::SwipeManager::direction, Swipes::None);
    }
}

// The members are built in the order they are declared, and each needs the one before it: the
// engine creates the stack, and the stack carries the layout.
class SandwichStackLayout : public ::testing::Test {
protected:
    core::GameObject& child(const std::string& name, core::Vec3 at) {
        auto& c = engine.createObject(name, &stack.transform());
        c.transform().setLocalPosition(at);
        // Starts hidden, so a test can tell whether SetPos switched the renderer on.
        c.addComponent<core::MeshRenderer>().setEnabled(false);
        return c;
    }
    core::EngineHost engine;
    core::GameObject& stack = engine.createObject("Stack");
    Sandwich::SetChildrenPosition& layout = stack.addComponent<Sandwich::SetChildrenPosition>();
};

// A call uses up one height, not one for each child: both names containing "Ham" land at
// positions[0], and the next call takes positions[1] for the bread. The x and z offsets are reset
// to 0.
TEST_F(SandwichStackLayout, HandsOutHeightsInTurnToNamedChildren) {
    auto& ham = child("Ham", {0.4f, 0, 0.2f});
    auto& hamToo = child("Ham_2", {0, 0, 0});
    auto& bread = child("BreadTop", {0, 0, 0});
    layout.positions = {0.1f, 0.25f};
    layout.SetPos("Ham");
    EXPECT_EQ(layout.childNumber, 0);
    EXPECT_TRUE(ham.getComponent<core::MeshRenderer>()->enabled());
    EXPECT_EQ(ham.transform().localPosition(), core::Vec3(0, 0.1f, 0));
    EXPECT_EQ(hamToo.transform().localPosition(), core::Vec3(0, 0.1f, 0));
    EXPECT_FALSE(bread.getComponent<core::MeshRenderer>()->enabled());
    layout.SetPos("Bread");
    EXPECT_EQ(bread.transform().localPosition(), core::Vec3(0, 0.25f, 0));
}

TEST_F(SandwichStackLayout, SpacesUpToThreeChildrenThenMovesTheBread) {
    layout.finalBreadPos = -0.3f;
    auto& lower = child("Cheese", {0.5f, 2, 0.5f});
    auto& bread = child("BreadTop", {0.5f, 2, 0.5f});
    layout.SetPos();
    EXPECT_EQ(lower.transform().localPosition(), core::Vec3(0, 0.3f, 0));
    EXPECT_EQ(bread.transform().localPosition(), core::Vec3(0, 0.6f, 0));
    for (int i = 0; i < 20; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(bread.transform().localPosition(), core::Vec3(0, 0.6f, -0.3f));
    EXPECT_EQ(lower.transform().localPosition(), core::Vec3(0, 0.3f, 0));
}

// With more than three children the spacing step is skipped, so the bread keeps its own height of
// 0.5 while x goes to 0 and z to finalBreadPos.
TEST_F(SandwichStackLayout, FourChildrenKeepTheirPlacesButTheBreadStillMoves) {
    layout.finalBreadPos = 0.2f;
    for (const char* name : {"Ham", "Cheese", "Tomato"}) child(name, {1, 1, 1});
    auto& bread = child("BreadTop", {0.7f, 0.5f, 0});
    // The word in lower case is no bread.
    auto& roll = child("bread roll", {0.7f, 0.5f, 0});
    layout.SetPos();
    EXPECT_EQ(bread.transform().localPosition(), core::Vec3(0.7f, 0.5f, 0));
    for (int i = 0; i < 20; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(bread.transform().localPosition(), core::Vec3(0, 0.5f, 0.2f));
    EXPECT_EQ(roll.transform().localPosition(), core::Vec3(0.7f, 0.5f, 0));
}

// The steps add up on one slider, so their order matters. 0.96 counts as a whole 1 (0.5 to 1.5),
// while 0.95 itself is still added as it is (1.5 to 2.45). A step of 3 also adds just 1.
TEST(SandwichProgressBar, AddsTheStepOrAWholeOneAbove95Hundredths) {
    core::EngineHost engine;
    auto& obj = engine.createObject("Bar");
    auto& slider = obj.addComponent<core::UISlider>();
    slider.max = 5;
    auto& bar = obj.addComponent<Sandwich::ProgressBar>();
    bar.bar = &slider;
    bar.SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    bar.SetMaxValue(0.96f);
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    bar.SetMaxValue(0.95f);
    EXPECT_FLOAT_EQ(slider.value(), 2.45f);
    LogRecorder log;
    bar.HandleLevelPortionComplete();
    EXPECT_THAT(log.lines, ::testing::ElementsAre("Add 1"));
    EXPECT_FLOAT_EQ(slider.value(), 3.45f);
    bar.SetMaxValue(3);
    EXPECT_FLOAT_EQ(slider.value(), 4.45f);
    bar.SetMaxValue(3);
    EXPECT_FLOAT_EQ(slider.value(), 5);  // the slider's range holds it
}

// The camera is tilted, so a drag that simply moved the object along the world's x and y would
// miss the expected screen point.
TEST(SandwichSwipeParent, KeepsTheGrabPointUnderThePointerAtItsDepth) {
    core::EngineHost engine;
    auto& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setEulerAngles({20, 10, 0});
    auto& camera = cameraObject.addComponent<core::Camera>();
    auto& dragged = engine.createObject("Dragged");
    dragged.transform().setPosition({1, -2, 8});
    auto& drag = dragged.addComponent<Sandwich::SwipeParent>();

    core::Vec3 start = camera.worldToScreenPoint(dragged.transform().position());
    // Grabbed a little off its centre.
    engine.feedInput().pressPointer({start.x + 12, start.y - 7});
    // The handlers are called directly with no frame between them. The press stores the object's
    // screen depth, and the drag must keep to it.
    drag.onPointerPressed();
    EXPECT_NEAR(drag.screenPoint.z, start.z, 1e-4);
    engine.feedInput().movePointer({start.x + 92, start.y + 53});
    drag.onPointerDragged();

    core::Vec3 now = camera.worldToScreenPoint(dragged.transform().position());
    // The pointer went from +12 to +92 and from -7 to +53, so the object moves by 80 and 60.
    // Without the grab offset its centre would jump to the pointer, at +92 and +53.
    EXPECT_NEAR(now.x, start.x + 80, 1e-2);
    EXPECT_NEAR(now.y, start.y + 60, 1e-2);
    EXPECT_NEAR(now.z, start.z, 1e-3);
}

}  // namespace
