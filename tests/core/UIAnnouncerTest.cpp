#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "core/UIAnnouncer.h"
#include "core/UIText.h"

namespace {

// Level and the won panel's texts are marked; Score is not.
TEST(UIAnnouncer, TellsMarkedTextsWhenTheyShowAndWhenTheirWordsChangeOnly) {
    core::EngineHost engine;
    core::installServices(engine);
    std::vector<std::string> told;
    engine.service<core::UIAnnouncer>().setListener([&](const std::string& m) { told.push_back(m); });
    ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/ui_announce.json"));
    auto text = [&](const char* path) { return engine.findPath(path)->getComponent<core::UIText>(); };
    auto frame = [&] { engine.runFrame(1 / 60.0f); };

    frame();
    frame();
    EXPECT_EQ(told, std::vector<std::string>{"Level 1"});
    text("Canvas/Score")->setText("13");
    text("Canvas/Level")->setText("Level 1");  // the same words: nothing new
    frame();
    EXPECT_EQ(told.size(), 1u);
    text("Canvas/Level")->setText("Level 2");
    frame();
    EXPECT_EQ(told.back(), "Level 2");

    // A panel that shows tells its texts as one message; an empty one says nothing.
    engine.findPath("Canvas/Won")->setActive(true);
    frame();
    EXPECT_EQ(told.back(), "Level complete!");
    text("Canvas/Won/Reward")->setText("+50 coins");
    frame();
    EXPECT_EQ(told.back(), "+50 coins");
    // Hidden and shown again, the same words are told again.
    engine.findPath("Canvas/Won")->setActive(false);
    frame();
    engine.findPath("Canvas/Won")->setActive(true);
    frame();
    EXPECT_EQ(told.back(), "Level complete! +50 coins");
    EXPECT_EQ(told.size(), 5u);
}

}  // namespace
