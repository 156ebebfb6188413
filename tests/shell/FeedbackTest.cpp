#include <gtest/gtest.h>

#include "core/AudioSystem.h"
#include "core/EngineHost.h"
#include "shell/Feedback.h"
#include "shell/FeedbackCountUp.h"
#include "shell/FeedbackProgress.h"
#include "shell/FeedbackSquash.h"
#include "shell/GestureHint.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool isIdentity(const core::Mat4& m) { return m == core::Mat4(1); }

struct FeedbackFixture : ::testing::Test {
    core::EngineHost engine;
    core::AudioSystem& audio = engine.addService(std::make_unique<core::AudioSystem>(engine));

    FeedbackFixture() {
        engine.assetLibrary().load("assets/common.json");
        engine.assetLibrary().load("assets/sounds.json");
    }

    core::Camera& camera() {
        auto& o = engine.createObject("Camera");
        o.transform().setPosition({0, 2, -10});
        return o.addComponent<core::Camera>();
    }
    // A body with its look on a child, as the games' pieces are.
    core::GameObject& piece(core::Vec3 at) {
        auto& o = engine.createObject("Piece");
        o.transform().setPosition(at);
        o.addComponent<core::MeshRenderer>();
        engine.createObject("Look", &o.transform()).addComponent<core::MeshRenderer>();
        return o;
    }
    core::GameObject& counter() {
        auto& canvas = engine.createObject("Canvas");
        canvas.addComponent<core::UIRect>().size = core::UIRect::kReferenceSize;
        auto& label = engine.createObject("Counter", &canvas.transform());
        auto& rect = label.addComponent<core::UIRect>();
        rect.anchor = rect.pivot = {1, 1};
        rect.offset = {-40, -40};
        label.addComponent<core::UIText>();
        return label;
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.runFrame(kFrame);
    }
    void reduceMotion() { engine.settings().setInt(shell::kReducedMotionKey, 1); }
};

// Every effect that moves something, with ReducedMotion off and on: it shows
// mid-effect, or nothing at all, and never moves what the rules read.
TEST_F(FeedbackFixture, MotionShowsOnlyInTheLookAndNotAtAllWithReducedMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "ReducedMotion 1" : "ReducedMotion absent");
        if (reduced) reduceMotion();
        core::Camera& cam = camera();
        core::GameObject& landed = piece({1, 0, 4});
        core::GameObject& arrived = piece({-1, 0, 4});
        core::GameObject& label = counter();
        core::Mat4 view = cam.viewMatrix();
        engine.runFrame(kFrame);

        shell::squash(landed);
        shell::popIn(arrived, {-1, 3, 4});
        shell::shakeCamera();
        shell::flyToCounter({0, 0, 4}, label, 3);
        run(0.1f);

        auto* look = landed.transform().child(0).gameObject().getComponent<core::MeshRenderer>();
        EXPECT_EQ(isIdentity(look->drawAdjust), reduced);
        EXPECT_EQ(isIdentity(arrived.getComponent<core::MeshRenderer>()->drawAdjust), reduced);
        EXPECT_EQ(cam.drawShake == core::Vec3(0), reduced);
        EXPECT_EQ(label.transform().parent()->childCount(), reduced ? 1 : 4);  // the counter and its icons
        // The rules' view of it all stays put.
        EXPECT_EQ(landed.transform().position(), core::Vec3(1, 0, 4));
        EXPECT_EQ(landed.transform().localScale(), core::Vec3(1));
        EXPECT_EQ(arrived.transform().position(), core::Vec3(-1, 0, 4));
        EXPECT_EQ(cam.viewMatrix(), view);

        run(1.5f);
        EXPECT_TRUE(isIdentity(look->drawAdjust));
        EXPECT_TRUE(isIdentity(arrived.getComponent<core::MeshRenderer>()->drawAdjust));
        EXPECT_EQ(cam.drawShake, core::Vec3(0));
        EXPECT_EQ(label.transform().parent()->childCount(), 1);  // every icon arrived and went
        engine.destroyImmediate(cam.gameObject());
    }
    // Each flight ends on a coin, reduced or not: 3 icons, then 1 straight away.
    EXPECT_EQ(audio.playCount("whoosh"), 1);
    EXPECT_EQ(audio.playCount("coin"), 4);
}

TEST_F(FeedbackFixture, AShakeDrawsTheViewTurnedButScreenPointsStay) {
    core::Camera& cam = camera();
    core::Vec3 seen = cam.worldToScreenPoint({0, 0, 5});
    shell::shakeCamera(2, 0.5f);
    run(0.1f);
    EXPECT_NE(cam.drawnViewMatrix(), cam.viewMatrix());
    EXPECT_EQ(cam.worldToScreenPoint({0, 0, 5}), seen);
    // A weaker shake does not cut a stronger one short.
    shell::shakeCamera(0.1f, 0.05f);
    run(0.2f);
    EXPECT_NE(cam.drawShake, core::Vec3(0));
}

TEST_F(FeedbackFixture, AFlightWithoutItsSpriteIsOneErrorAndStillSoundsTheCoin) {
    test_support::LogCapture log;
    camera();
    core::GameObject& label = counter();
    shell::flyToCounter({0, 0, 4}, label, 2, "no_such_sprite");
    EXPECT_EQ(log.count("No sprite \"no_such_sprite\" in the scene's assets"), 1);
    EXPECT_EQ(label.transform().parent()->childCount(), 1);
    EXPECT_EQ(audio.playCount("coin"), 1);
    shell::playSound("no_such_clip");
    EXPECT_EQ(log.count("No sound clip \"no_such_clip\" in the scene's assets"), 1);
}

TEST_F(FeedbackFixture, ACountUpRisesToItsNumberAndEndsExactlyThere) {
    core::GameObject& label = counter();
    auto& text = *label.getComponent<core::UIText>();
    shell::countUp(text, 37, "+", " coins", 0.5f);
    EXPECT_EQ(text.text(), "+0 coins");
    int last = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine.runFrame(kFrame);
        std::string digits = text.text().substr(1, text.text().size() - 7);
        int now = std::stoi(digits);
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_EQ(text.text(), "+37 coins");
    EXPECT_EQ(audio.playCount("coin"), 1);
}

TEST_F(FeedbackFixture, TheProgressBarFollowsTheActiveLayoutSmoothlyAndEndsFull) {
    auto& first = engine.createObject("Layout1");
    auto& second = engine.createObject("Layout2");
    auto& runner1 = engine.createObject("Runner", &first.transform());
    auto& finish1 = engine.createObject("Finish", &first.transform());
    auto& runner2 = engine.createObject("Runner", &second.transform());
    auto& finish2 = engine.createObject("Finish", &second.transform());
    finish1.transform().setPosition({0, 0, 10});
    runner2.transform().setPosition({0, 0, 5});
    finish2.transform().setPosition({0, 0, 25});
    first.setActive(false);
    auto& bar = engine.createObject("Fill");
    auto& fill = bar.addComponent<core::UIImage>();
    auto& progress = bar.addComponent<FeedbackProgress>();
    progress.runners = {&runner1.transform(), &runner2.transform()};
    progress.finishes = {&finish1.transform(), &finish2.transform()};
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0);

    runner2.transform().setPosition({0, 0, 15});  // half way from where it started
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(progress.progress(), 0.5f);
    EXPECT_GT(fill.fillAmount(), 0);
    EXPECT_LT(fill.fillAmount(), 0.5f);  // on its way, not a jump
    run(2);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);

    runner2.transform().setPosition({0, 0, 40});  // past the finish
    run(2);
    EXPECT_EQ(fill.fillAmount(), 1);
    runner2.transform().setPosition({0, 0, -3});  // behind the start
    EXPECT_EQ(progress.progress(), 0);
}

struct HintFixture : FeedbackFixture {
    GestureHint& hint(const std::string& game) {
        auto& o = engine.createObject("GestureHint");
        o.setActive(false);
        o.addComponent<core::UIRect>();
        o.addComponent<core::UIImage>();
        auto& h = o.addComponent<GestureHint>();
        h.game = game;
        h.gesture = HintGesture::Swipe;
        h.from = {0, 100};
        h.to = {0, -100};
        return h;
    }
    void tap() {
        engine.feedInput().pressPointer({360, 640});
        engine.runFrame(kFrame);
        engine.feedInput().releasePointer();
        engine.runFrame(kFrame);
    }
};

TEST_F(HintFixture, TheHandMimesUntilAFreshTouchThenNeverShowsAgain) {
    GestureHint& h = hint("Sandwich");
    // The press that opened the panel is still down when the hand appears: it does not count.
    engine.feedInput().pressPointer({360, 640});
    h.gameObject().setActive(true);
    engine.runFrame(kFrame);
    core::Vec2 first = h.getComponent<core::UIRect>()->offset;
    run(0.5f);
    EXPECT_TRUE(h.gameObject().activeSelf());
    EXPECT_NE(h.getComponent<core::UIRect>()->offset, first);  // it moves
    engine.feedInput().releasePointer();
    engine.runFrame(kFrame);
    EXPECT_TRUE(h.gameObject().activeSelf());
    EXPECT_EQ(engine.settings().getInt("HintSeenSandwich", 0), 0);

    tap();
    EXPECT_FALSE(h.gameObject().activeSelf());
    EXPECT_EQ(engine.settings().getInt("HintSeenSandwich", 0), 1);

    // The next play: stored as seen, it hides at once; another game's hint still shows.
    GestureHint& again = hint("Sandwich");
    GestureHint& other = hint("Tower");
    again.gameObject().setActive(true);
    other.gameObject().setActive(true);
    EXPECT_FALSE(again.gameObject().activeSelf());
    EXPECT_TRUE(other.gameObject().activeSelf());
}

TEST_F(HintFixture, AHintNamingNoGameIsOneErrorAndStaysHidden) {
    test_support::LogCapture log;
    GestureHint& h = hint("");
    h.gameObject().setActive(true);
    EXPECT_FALSE(h.gameObject().activeSelf());
    EXPECT_EQ(log.count("GestureHint on GestureHint names no game"), 1);
    EXPECT_FALSE(engine.settings().getInt("HintSeen", 0));
}

}  // namespace
