// Quality levels: names, and how auto follows the time between frames.
#include <gtest/gtest.h>

#include "app/RenderQuality.h"

namespace {

using app::Quality;
using app::QualityGovernor;

constexpr double kOnTime = 1.0 / 60, kLate = 1.0 / 40;

// Feeds `seconds` of frames of this interval.
void run(QualityGovernor& governor, double interval, double seconds) {
    for (double t = 0; t < seconds; t += interval) governor.frameInterval(interval);
}

TEST(RenderQuality, NamesReadBackAndFixedLevelsNeverMove) {
    for (Quality q : {Quality::Low, Quality::Medium, Quality::High, Quality::Auto})
        EXPECT_EQ(app::parseQuality(app::qualityName(q)), q);
    EXPECT_EQ(app::parseQuality("ultra"), std::nullopt);
    EXPECT_EQ(app::parseQuality("High"), std::nullopt);

    QualityGovernor high(Quality::High);
    run(high, kLate, 10);
    EXPECT_EQ(high.settings().shadowTaps, app::settingsFor(Quality::High).shadowTaps);
    // Each level below is no dearer than the one above.
    auto low = app::settingsFor(Quality::Low), medium = app::settingsFor(Quality::Medium);
    auto best = app::settingsFor(Quality::High);
    EXPECT_LE(low.scale, medium.scale);
    EXPECT_LE(medium.shadowTaps * medium.shadowSize, best.shadowTaps * best.shadowSize);
    EXPECT_EQ(low.shadowTaps, 0);
}

TEST(RenderQuality, AutoStepsDownWhileLateAndProbesUpLaterAfterEachFailedProbe) {
    QualityGovernor governor(Quality::Auto);
    int start = governor.step();
    EXPECT_EQ(governor.settings().shadowTaps, app::settingsFor(Quality::High).shadowTaps);

    // Late frames: a rung down per half second of them, down to the last.
    run(governor, kLate, 0.8);
    EXPECT_EQ(governor.step(), start + 1);
    run(governor, kLate, 30);
    EXPECT_EQ(governor.step(), QualityGovernor::rungs() - 1);

    // Loads and pauses are not slow frames.
    int bottom = governor.step();
    run(governor, kOnTime, 3);
    for (int i = 0; i < 100; ++i) governor.frameInterval(2.0);
    EXPECT_EQ(governor.step(), bottom);

    // Frames on time for long enough: one rung up.
    run(governor, kOnTime, 1.5);
    EXPECT_EQ(governor.step(), bottom - 1);

    // That probe fails: back down, and the next probe waits twice as long (8 s).
    run(governor, kLate, 2);
    EXPECT_EQ(governor.step(), bottom);
    run(governor, kOnTime, 7);
    EXPECT_EQ(governor.step(), bottom);
    run(governor, kOnTime, 2);
    EXPECT_EQ(governor.step(), bottom - 1);

    // Plenty of room: up to the best rung, above high.
    run(governor, kOnTime, 600);
    EXPECT_EQ(governor.step(), 0);
    EXPECT_GT(governor.settings().samples, 0);
}

}  // namespace
