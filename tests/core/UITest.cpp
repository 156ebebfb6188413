#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ButtonPress.h"
#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Registration.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "core/UISystem.h"
#include "core/UIButton.h"
#include "core/UIImage.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"

namespace {

// Plays two parts: on "Counter" its total is raised by button bindings, on "Wall" its presses show
// that the world got the pointer.
class ClickCounter : public core::Component {
public:
    int total = 0;
    int pressed = 0;
    void Add(int n) { total += n; }
    void onPointerPressed() override { ++pressed; }
    // Gives a binding something that throws; the text after the method and object name in the
    // logged error comes from here.
    void Fail() { throw core::MissingReference("missing reference: test"); }
    static void describe(core::TypeBuilder<ClickCounter>& t) {
        t.field("total", &ClickCounter::total).op("Add", &ClickCounter::Add).op("Fail", &ClickCounter::Fail);
    }
};
// Bindings find the component by this string, so it must match the type name used in the tests
// below.
SNACKBOX_REGISTER(ClickCounter, "UITest.ClickCounter");

// Fixture: Panel 400x400 centred on the 720x1280 screen (from 160,440). Play
// covers x 160..360, Cover (a later sibling) x 260..460, Locked (not
// interactable) x 160..210, all y 440..540. Slider x 60..660, y 0..50, range -2..2.
class UIFixture : public ::testing::Test {
protected:
    // Services go in before the scene loads, and the first frame runs before the sink is attached,
    // so `errors` holds nothing from loading or from that frame.
    void SetUp() override {
        core::installServices(engine);
        ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/ui_widgets.json"));
        engine.runFrame(1 / 60.0f);
        sink = core::log::attachSink([this](const core::LogLine& l) {
            if (l.level == core::LogLevel::Error) errors.push_back(l.message);
        });
    }
    // The sink's lambda captures this fixture; left attached, it would write into `errors` after
    // the fixture is gone.
    void TearDown() override { core::log::detachSink(sink); }

    int total() { return widget<ClickCounter>("Counter").total; }
    int wallPresses() { return widget<ClickCounter>("Wall").pressed; }
    template <class T>
    T& widget(const char* path) {
        return *engine.findPath(path)->getComponent<T>();
    }
    void tap(core::Vec2 down, core::Vec2 up) {
        engine.feedInput().pressPointer(down);
        engine.runFrame(1 / 60.0f);
        engine.feedInput().movePointer(up);
        engine.runFrame(1 / 60.0f);
        engine.feedInput().releasePointer();
        engine.runFrame(1 / 60.0f);
    }

    core::EngineHost engine;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(UIFixture, HitTestFindsTheTopMostInteractiveWidget) {
    auto& ui = engine.service<core::UISystem>();
    const struct {
        core::Vec2 at;
        const char* expected;  // null: no widget takes the press
    } cases[] = {
        {{200, 490}, "Canvas/Panel/Play"},   // under the locked button, which lets presses through
        {{300, 490}, "Canvas/Panel/Cover"},  // the later sibling draws on top
        {{450, 490}, "Canvas/Panel/Cover"}, {{500, 490}, nullptr},  // the bare button has no rect
        {{360, 25}, "Canvas/Slider"},       {{360, 60}, nullptr},
    };
    for (const auto& c : cases) {
        core::Component* hit = ui.widgetAt(c.at);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr) << c.at.x << "," << c.at.y;
        } else {
            ASSERT_NE(hit, nullptr) << c.expected;
            EXPECT_EQ(hit->gameObject().path(), c.expected);
        }
        // Whether a press is taken must agree with the hit test at every point of the table.
        EXPECT_EQ(ui.takesPress(c.at), c.expected != nullptr);
    }
    // With Cover out of the way the same point falls to Play, whose x range 160..360 also holds
    // 300.
    engine.findPath("Canvas/Panel/Cover")->setActive(false);
    EXPECT_EQ(&ui.widgetAt({300, 490})->gameObject(), engine.findPath("Canvas/Panel/Play"));
}

TEST_F(UIFixture, ButtonClicksOnReleaseOverTheSameButton) {
    // A few pixels of travel still make a click. Play adds 3 and Cover below adds 10, hence 3 and
    // then 13.
    tap({200, 490}, {205, 495});
    EXPECT_EQ(total(), 3);
    tap({440, 490}, {425, 500});  // a string argument fits the int operation
    EXPECT_EQ(total(), 13);
    tap({200, 490}, {600, 900});  // dragged off: no click
    EXPECT_EQ(total(), 13);
    EXPECT_EQ(engine.service<core::UISystem>().pressedButton(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIFixture, APressThatTravelsIsADragAndClicksNothing) {
    auto& ui = engine.service<core::UISystem>();
    // Along Cover (x 260..460) and back: released over the button it was pressed on.
    engine.feedInput().pressPointer({300, 490});
    engine.runFrame(1 / 60.0f);
    EXPECT_NE(ui.pressedButton(), nullptr);
    engine.feedInput().movePointer({300 + core::UISystem::kClickSlop + 10, 490});
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(ui.pressedButton(), nullptr) << "drawn released once it is a drag";
    EXPECT_TRUE(ui.pressActive()) << "the press stays the UI's, so the world does not get it halfway";
    engine.feedInput().movePointer({300, 490});
    engine.runFrame(1 / 60.0f);
    engine.feedInput().releasePointer();
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(total(), 0);
}

TEST_F(UIFixture, AHeldButtonLooksPressedInThenSpringsBackWithItsHitAreaUnchanged) {
    auto& ui = engine.service<core::UISystem>();
    auto& play = widget<core::UIButton>("Canvas/Panel/Play");
    EXPECT_EQ(ui.pressScale(play), 1);
    engine.feedInput().pressPointer({170, 445});  // near Play's corner
    for (int i = 0; i < 10; ++i) engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(ui.pressScale(play), core::kPressedScale);
    // Drawn smaller, it still takes presses over its whole rect, so a release there clicks.
    EXPECT_EQ(ui.widgetAt({161, 441}), &play);
    engine.feedInput().releasePointer();
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(total(), 3);
    float least = 1, most = 0;
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(1 / 60.0f);
        least = std::min(least, ui.pressScale(play));
        most = std::max(most, ui.pressScale(play));
    }
    EXPECT_GT(least, core::kPressedScale) << "it springs back, not further in";
    EXPECT_GT(most, 1.0f) << "past full size once";
    EXPECT_LT(most, 1.05f);
    EXPECT_EQ(ui.pressScale(play), 1) << "settled";
    // Time stopped (a paused game's panel) does not stop the buttons.
    engine.setTimeScale(0);
    engine.feedInput().pressPointer({200, 490});
    for (int i = 0; i < 10; ++i) engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(ui.pressScale(play), core::kPressedScale);
    engine.feedInput().releasePointer();
    engine.runFrame(1 / 60.0f);

    // A screen-sized button (tap anywhere) presses in by a button's depth, a backdrop not at all.
    auto& panel = engine.createObject("TapAnywhere").addComponent<core::UIRect>();
    panel.anchor = panel.pivot = {0, 0};
    panel.size = core::UIRect::kReferenceSize;
    auto& anywhere = panel.gameObject().addComponent<core::UIButton>();
    anywhere.onClick = play.onClick;
    engine.feedInput().pressPointer({700, 1200});
    for (int i = 0; i < 10; ++i) engine.runFrame(1 / 60.0f);
    EXPECT_NEAR(ui.pressScale(anywhere), 1 - core::UISystem::kMaxPressDepth / 1280, 1e-5f);
    anywhere.onClick.clear();
    EXPECT_EQ(ui.pressScale(anywhere), 1);
}

TEST(ButtonPressLook, PressesInQuicklyAndSettlesWithinTheSpring) {
    EXPECT_EQ(core::pressInScale(0), 1);
    EXPECT_LT(core::pressInScale(0.03f), 1);
    EXPECT_EQ(core::pressInScale(1), core::kPressedScale);
    // A tap released before it was all the way in springs back from where it was.
    EXPECT_FLOAT_EQ(core::springBackScale(0, 0.96f), 0.96f);
    EXPECT_EQ(core::springBackScale(0.4f, core::kPressedScale), 1);
    EXPECT_EQ(core::springBackScale(5, core::kPressedScale), 1);
}

TEST_F(UIFixture, ButtonOverAColliderTakesThePressBeforeTheWorld) {
    tap({200, 490}, {200, 490});
    EXPECT_EQ(total(), 3);
    EXPECT_EQ(wallPresses(), 0);
    tap({600, 900}, {600, 900});  // bare screen: the world gets it
    EXPECT_EQ(wallPresses(), 1);
    // x 185 lies in both Locked (160..210) and Play (160..360); a second click on Play takes the
    // total from 3 to 6.
    tap({185, 490}, {185, 490});  // under the locked button the press goes on to Play
    EXPECT_EQ(total(), 6);
    EXPECT_EQ(wallPresses(), 1);
}

TEST_F(UIFixture, ClickRunsEveryBindingAndReportsBrokenOnesOnce) {
    auto& button = widget<core::UIButton>("Canvas/Panel/Play");
    core::Ref<core::GameObject> counter = engine.findPath("Counter");
    // The broken bindings go in front and take indexes 0 to 3, which the messages quote; the
    // button's own binding moves behind them.
    button.onClick.insert(button.onClick.begin(), {{counter, "UITest.ClickCounter", "Fail", {}},
                                                   {counter, "No.Such.Type", "Add", 1},
                                                   {nullptr, "UITest.ClickCounter", "Add", 1},
                                                   {counter, "UITest.ClickCounter", "Missing", {}}});
    // Calls the button directly, without pointer or frame. A total of exactly 3 also shows that
    // neither faulty "Add" of 1 was applied.
    EXPECT_TRUE(button.click());
    EXPECT_EQ(total(), 3);  // the good binding after the broken ones still ran
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "UITest.ClickCounter.Fail on \"Counter\": missing reference: test");
    EXPECT_EQ(
        errors[1],
        "UIButton on \"Canvas/Panel/Play\": onClick[1].type: expected a known component type, got \"No.Such.Type\"");
    EXPECT_EQ(errors[3],
              "UIButton on \"Canvas/Panel/Play\": onClick[3].method: expected an operation of UITest.ClickCounter, got "
              "\"Missing\"");

    // A button that is not interactable reports false and runs none of its bindings.
    EXPECT_FALSE(widget<core::UIButton>("Canvas/Panel/Locked").click());
    EXPECT_EQ(total(), 3);
}

TEST_F(UIFixture, SliderValueStaysInRange) {
    auto& slider = widget<core::UISlider>("Canvas/Slider");
    EXPECT_FLOAT_EQ(slider.value(), 2);  // scene data said 9
    const struct {
        float set, expected;
        bool whole;
    } cases[] = {{1.25f, 1.25f, false},
                 {-7, -2, false},
                 {std::numeric_limits<float>::quiet_NaN(), -2, false},
                 {std::numeric_limits<float>::infinity(), 2, false},
                 {1.6f, 2, true},
                 {-1.4f, -1, true}};
    // Out of range values stop at the nearer end, NaN becomes the minimum, and whole numbers round
    // to the nearest: 1.6 gives 2, -1.4 gives -1. The flag is set first because it must hold when
    // the value is set.
    for (const auto& c : cases) {
        slider.wholeNumbers = c.whole;
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    slider.wholeNumbers = false;
    // The last value set was -1. With min 5 above max 3 the maximum wins, and no new set is needed
    // because reading applies the range.
    slider.min = 5;  // a range changed under the value still bounds it
    slider.max = 3;
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

TEST_F(UIFixture, SliderFollowsTheDraggedPointer) {
    auto& slider = widget<core::UISlider>("Canvas/Slider");
    engine.feedInput().pressPointer({360, 25});
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    engine.feedInput().movePointer({510, 400});  // held: y may leave the rect
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    engine.feedInput().movePointer({0, 25});
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(slider.value(), -2);
    engine.feedInput().releasePointer();
    engine.runFrame(1 / 60.0f);
    engine.feedInput().movePointer({660, 25});
    engine.runFrame(1 / 60.0f);
    EXPECT_FLOAT_EQ(slider.value(), -2);  // released: no longer follows
}

TEST_F(UIFixture, RectsNestAndScaleWithTheScreen) {
    auto& play = widget<core::UIRect>("Canvas/Panel/Play");
    EXPECT_EQ(play.screenRect().min, core::Vec2(160, 440));
    EXPECT_EQ(play.screenRect().size, core::Vec2(200, 100));
    engine.feedInput().setScreenSize({360, 640});
    EXPECT_EQ(play.screenRect().min, core::Vec2(80, 220));
    EXPECT_EQ(play.screenRect().size, core::Vec2(100, 50));
    EXPECT_TRUE(engine.service<core::UISystem>().takesPress({100, 245}));
}

TEST(UILayout, PortraitScreensOfEveryShapeKeepWidgetsAtTheirEdgesAndFullPanelsFull) {
    core::EngineHost engine;
    auto place = [&](const char* name, core::Vec2 anchor, core::Vec2 offset, core::Vec2 size) -> core::UIRect& {
        auto& rect = engine.createObject(name).addComponent<core::UIRect>();
        rect.anchor = rect.pivot = anchor;
        rect.offset = offset;
        rect.size = size;
        return rect;
    };
    auto& top = place("Top", {1, 1}, {-30, -30}, {96, 96});         // a corner button
    auto& bottom = place("Bottom", {0.5f, 0}, {0, 40}, {460, 92});  // a button row from the bottom
    auto& middle = place("Middle", {0.5f, 0.5f}, {0, 0}, {520, 540});
    auto& full = place("Full", {0, 0}, {0, 0}, core::UIRect::kReferenceSize);  // a panel's backdrop

    const struct {
        const char* shape;
        core::Vec2 screen;
        float referenceHeight;
    } cases[] = {
        {"16:9", {720, 1280}, 1280}, {"19.5:9", {1170, 2532}, 720 * 2532 / 1170.0f}, {"21:9", {1080, 2520}, 1680}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        engine.feedInput().setScreenSize(c.screen);
        float s = c.screen.x / 720;
        EXPECT_FLOAT_EQ(core::UIRect::referenceSize().x, 720);
        EXPECT_NEAR(core::UIRect::referenceSize().y, c.referenceHeight, 1e-3f);
        EXPECT_NEAR(core::UIRect::layoutScale().x, s, 1e-5f);
        EXPECT_NEAR(core::UIRect::layoutScale().y, s, 1e-5f) << "widgets keep their shape";
        EXPECT_NEAR(top.screenRect().max().x, c.screen.x - 30 * s, 1e-2f);
        EXPECT_NEAR(top.screenRect().max().y, c.screen.y - 30 * s, 1e-2f);
        EXPECT_NEAR(top.screenRect().size.x, top.screenRect().size.y, 1e-3f);
        EXPECT_NEAR(bottom.screenRect().min.y, 40 * s, 1e-2f);
        EXPECT_NEAR(middle.screenRect().center().y, c.screen.y / 2, 1e-2f);
        EXPECT_NEAR(full.screenRect().size.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(full.screenRect().size.y, c.screen.y, 1e-2f);
    }
}

TEST_F(UIFixture, SceneDataReachesImageAndText) {
    auto& image = widget<core::UIImage>("Canvas/Panel/Play");
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);  // scene data said 2
    EXPECT_EQ(image.fillMethod, core::FillMethod::Horizontal);
    // Fill is held to 0..1 from code as well as from scene data.
    image.setFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
    auto& label = widget<core::UIText>("Canvas/Label");
    EXPECT_EQ(label.text(), "Level 1");
    EXPECT_EQ(label.alignment, core::TextAlignment::Left);
}

}  // namespace

// Keyboard focus walks the buttons a press could reach, in drawing order:
// Play (partly under Cover), Cover; not Locked (not interactable) nor Bare
// (no rect). Enter clicks the focused button and the game does not see it.
TEST_F(UIFixture, TabWalksTheReachableButtonsAndEnterClicksTheFocusedOne) {
    auto& ui = engine.service<core::UISystem>();
    auto key = [&](const char* name) {
        engine.feedInput().pressKey(name);
        engine.runFrame(1 / 60.0f);
    };
    auto focused = [&]() -> std::string {
        return ui.focusedButton() ? ui.focusedButton()->gameObject().path() : "none";
    };
    EXPECT_EQ(focused(), "none");
    const struct {
        const char* key;
        const char* expected;
    } steps[] = {{"tab", "Canvas/Panel/Play"},
                 {"tab", "Canvas/Panel/Cover"},
                 {"tab", "Canvas/Panel/Play"},  // round at the end
                 {"shift+tab", "Canvas/Panel/Cover"},
                 {"shift+tab", "Canvas/Panel/Play"}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.expected) << "after " << s.key;
    }
    key("return");
    EXPECT_EQ(total(), 3);
    // The UI answers first as the frame begins: the game's components do not see the key.
    engine.feedInput().pressKey("space");
    ui.beginFrame();
    EXPECT_FALSE(engine.input().keyWentDown("space"));
    engine.runFrame(0);
    EXPECT_EQ(total(), 6);

    // A touch drops the focus; Enter then is the game's again.
    tap({600, 1000}, {600, 1000});
    EXPECT_EQ(focused(), "none");
    key("return");
    EXPECT_EQ(total(), 6);
    // A button that goes away takes the focus with it.
    key("tab");
    engine.findPath("Canvas/Panel")->setActive(false);
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(focused(), "none");
    key("tab");
    EXPECT_EQ(focused(), "none");
}
