/*
 * Checks that log lines reach the attached sinks and no others, and that numbers and booleans turn
 * into the expected text. Sinks are known by the id they got when attached, which is also what
 * detaches them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/LogSinks.h"
#include "core/Log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { core::log::setEchoToStderr(false); }
    // The echo switch is shared by the whole process, so it is turned on again for the tests that
    // follow.
    void TearDown() override { core::log::setEchoToStderr(true); }
};

TEST_F(LogTest, SinksReceiveLevelAndMessageUntilDetached) {
    std::vector<core::LogLine> first, second;
    int a = core::log::attachSink([&](const core::LogLine& l) { first.push_back(l); });
    // Both sinks write to local vectors by reference, so they must be detached before the test
    // returns.
    int b = core::log::attachSink([&](const core::LogLine& l) { second.push_back(l); });
    core::log::info("Up");
    core::log::error("Adbool True");
    core::log::detachSink(a);
    core::log::write(core::LogLevel::Info, "after");
    core::log::detachSink(b);
    core::log::info("nobody");

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].level, core::LogLevel::Info);
    EXPECT_EQ(first[0].message, "Up");
    EXPECT_EQ(first[1].level, core::LogLevel::Error);
    EXPECT_EQ(first[1].message, "Adbool True");
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2].message, "after");
}

TEST_F(LogTest, SinkMayDetachItselfWhileReceiving) {
    int calls = 0, self = 0;
    // The id is captured by reference because it is assigned only after the sink is attached; a
    // copy would still hold 0.
    self = core::log::attachSink([&](const core::LogLine&) {
        ++calls;
        core::log::detachSink(self);
    });
    core::log::info("once");
    core::log::info("twice");
    EXPECT_EQ(calls, 1);
}

TEST(Format, FloatsAreShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The nearest float to 3e10 is 30000001024, written out in full without an exponent.
    for (auto [value, text] : {Case{0.25f, "0.25"}, Case{0.1f, "0.1"}, Case{1.0f, "1"}, Case{-2.5f, "-2.5"},
                               Case{100.0f, "100"}, Case{3.1415927f, "3.1415927"}, Case{0.0f, "0"},
                               Case{1e-5f, "0.00001"}, Case{-1.25e-5f, "-0.0000125"}, Case{3e10f, "30000001024"}}) {
        EXPECT_EQ(core::formatFloat(value), text);
    }
    for (float value : {1.0f / 3.0f, -0.875f, 123456.79f, 1e-7f, 3.4e38f}) {
        EXPECT_EQ(std::strtof(core::formatFloat(value).c_str(), nullptr), value) << core::formatFloat(value);
    }
    EXPECT_EQ(core::formatDouble(0.1), "0.1");
    EXPECT_EQ(core::formatBool(true), "True");
    EXPECT_EQ(core::formatBool(false), "False");
}

}  // namespace
