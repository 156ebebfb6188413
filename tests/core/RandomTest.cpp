/*
 * Pins down the contract of the random generator: whole-number ranges leave out the second bound,
 * float ranges stay within both, unit() stays below 1, and a seed fixes the whole sequence. The
 * seeds are constants, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "core/Random.h"

namespace {

// The bounds may come in reverse, and the first is still the one included: range(-30, -60) gives
// -59 to -30, and range(3, -3) gives -2 to 3.
TEST(Random, IntRangeGivesEveryValueFromMinUpToButNotMax) {
    struct Case {
        int min, max, lowest, highest;
    };
    const Case cases[] = {
        {0, 10, 0, 9}, {-30, -60, -59, -30}, {30, 60, 30, 59}, {5, 6, 5, 5}, {-3, 3, -3, 2}, {3, -3, -2, 3},
    };
    core::Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) seen.insert(random.range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
    EXPECT_EQ(random.range(5, 5), 5);
    // The span from INT_MIN to INT_MAX does not fit in an int, so a width computed as max - min in
    // int would overflow.
    for (int i = 0; i < 200; ++i) {
        EXPECT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_GT(random.range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST(Random, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    core::Random random(11);
    for (auto [a, b] : {std::pair{-0.1f, 0.1f}, std::pair{0.1f, -0.1f}, std::pair{-90.0f, 90.0f}}) {
        float lo = std::min(a, b), hi = std::max(a, b), mid = (a + b) / 2;
        bool below = false, above = false;
        for (int i = 0; i < 5000; ++i) {
            float v = random.range(a, b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            below |= v < mid;
            above |= v > mid;
        }
        EXPECT_TRUE(below && above) << a << ".." << b;
    }
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        double u = random.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(Random, SameSeedRepeatsTheSequence) {
    // Mixes three kinds of draw, so the sequence must repeat across whole numbers, floats and
    // unit() taken in turn.
    auto draw = [](core::Random& r) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.range(0, 1000));
            out.push_back(r.range(-1.0f, 1.0f));
            out.push_back(r.unit());
        }
        return out;
    };
    core::Random a(42), b(42), other(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(other));
    a.setSeed(42);
    EXPECT_EQ(first, draw(a));
}

}  // namespace
