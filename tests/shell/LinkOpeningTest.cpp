// "More games" and "Rate us" tell the player when no link opener took the link.
#include <gtest/gtest.h>

#include "core/EngineHost.h"
#include "harness/RecordingUrlOpener.h"
#include "core/UIText.h"
#include "shell/LinkOpening.h"

namespace {

// Whether the opener refuses the link, and whether the player must then see the message.
struct Case {
    bool openerFails;
    bool messageShown;
};

class LinkOpeningTest : public ::testing::TestWithParam<Case> {};

TEST_P(LinkOpeningTest, AMessageShowsOnlyWhenTheLinkCannotOpen) {
    core::EngineHost engine;
    auto& opener = engine.addService<core::UrlOpener>(std::make_unique<core::RecordingUrlOpener>());
    // Set before openLink, since the opener is asked during that call or the frame after it.
    static_cast<core::RecordingUrlOpener&>(opener).failing = GetParam().openerFails;
    shell::openLink("https://example.com/more");
    engine.runFrame(1.0f / 60);
    // The recorder keeps the link even when it fails, so this proves in both cases that the opener
    // was asked once.
    EXPECT_EQ(static_cast<core::RecordingUrlOpener&>(opener).opened().size(), 1u);
    core::GameObject* message = engine.findPath("LinkMessage");
    ASSERT_EQ(message != nullptr, GetParam().messageShown);
    // When the link opened there is no message, and the rest does not apply.
    if (!message) return;
    EXPECT_EQ(message->getComponent<core::UIText>()->text(), shell::kLinkFailedMessage);
    // A second press while it shows adds no second message; it goes after a while.
    shell::openLink("https://example.com/more");
    // findPath returns one object and would hide a duplicate, so the roots are counted by name.
    int messages = 0;
    for (core::GameObject* root : engine.roots()) messages += root->name() == "LinkMessage";
    EXPECT_EQ(messages, 1);
    // 130 frames are about 2.17 seconds, by which time the message must have removed itself.
    for (int i = 0; i < 130; ++i) engine.runFrame(1.0f / 60);
    EXPECT_EQ(engine.findPath("LinkMessage"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Openers, LinkOpeningTest, ::testing::Values(Case{false, false}, Case{true, true}));

TEST(LinkOpening, NoOpenerAtAllShowsTheMessage) {
    // No UrlOpener service is added, so openLink must cope with its absence and treat the link as
    // failed.
    core::EngineHost engine;
    shell::openLink("market://details?id=x");
    engine.runFrame(1.0f / 60);
    EXPECT_NE(engine.findPath("LinkMessage"), nullptr);
}

}  // namespace
