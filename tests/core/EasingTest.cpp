/*
 * Checks the easing curves that core::ease looks up by name. One table of names drives the checks
 * of the ends and of the values held outside 0..1, a second pins a few values inside, and the rest
 * cover overshoot and unknown names.
 */
#include "core/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A curve missing from this list is not covered by the end checks; those run by name, with no link
// to the list the library keeps.
constexpr const char* kAllNames[] = {
    "linear",          "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",  "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",  "easeOutQuint",
    "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",   "easeOutExpo",
    "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",   "easeOutBack",
    "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce", "easeOutBounce",
    "easeInOutBounce",
};

TEST(Easing, EveryCurveStartsAndEndsExactlyAndSmoothly) {
    for (const char* name : kAllNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(core::isEasingName(name));
        EXPECT_EQ(core::ease(name, 0.0f), 0.0f);
        EXPECT_EQ(core::ease(name, 1.0f), 1.0f);
        // Outside 0..1 the curve holds its end values.
        EXPECT_EQ(core::ease(name, -0.5f), 0.0f);
        EXPECT_EQ(core::ease(name, 1.5f), 1.0f);
        // No jump just inside the ends: the exponential curves would show one of
        // about 0.001 if their end values were only forced at t = 0 and 1.
        EXPECT_NEAR(core::ease(name, 1e-8f), 0.0f, 5e-4f);
        // nextafter gives the largest float below 1, the closest t that still goes through the
        // curve itself.
        EXPECT_NEAR(core::ease(name, std::nextafter(1.0f, 0.0f)), 1.0f, 5e-4f);
    }
}

TEST(Easing, KnownValuesInside) {
    struct Case {
        const char* name;
        float t, expected;
    };
    // The bounce values follow from the out curve: at 0.2 it is 7.5625 * 0.04 = 0.3025, so
    // easeInBounce at 0.8 is 1 - 0.3025 = 0.6975. At 0.5 it is 0.765625, so easeInOutBounce at
    // 0.25 is (1 - 0.765625) / 2 = 0.1171875.
    const Case cases[] = {
        {"linear", 0.5f, 0.5f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInCubic", 0.5f, 0.125f},
        {"easeInOutSine", 0.5f, 0.5f},
        {"easeInOutExpo", 0.5f, 0.5f},
        {"easeInBounce", 0.8f, 0.6975f},
        {"easeInOutBounce", 0.25f, 0.1171875f},
        {"easeInOutBounce", 0.75f, 0.8828125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(core::ease(c.name, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackAndElasticOvershoot) {
    EXPECT_LT(core::ease("easeInOutBack", 0.1f), 0.0f);
    EXPECT_GT(core::ease("easeInOutBack", 0.9f), 1.0f);
    EXPECT_LT(core::ease("easeInBack", 0.2f), 0.0f);
    EXPECT_GT(core::ease("easeOutElastic", 0.2f), 1.0f);
}

TEST(Easing, UnknownNamesAreRejectedAndEaseLinearly) {
    // Names must match whole and in case: a changed capital, an extra suffix or a bare prefix is
    // refused.
    for (const char* name : {"", "EaseInQuad", "easeinquad", "easeInOutBackX", "easeIn"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(core::isEasingName(name));
        EXPECT_FLOAT_EQ(core::ease(name, 0.3f), 0.3f);
        // The linear fallback is clamped like the real curves, so 2 gives 1.
        EXPECT_EQ(core::ease(name, 2.0f), 1.0f);
    }
}

}  // namespace
