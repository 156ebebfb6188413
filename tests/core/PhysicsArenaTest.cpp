#include "core/PhysicsArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using core::physics_arena::allocate;
using core::physics_arena::release;

// Blocks of mixed sizes, past the first chunks and past the largest size
// class, never overlap and stay aligned; each keeps what was written to it.
TEST(PhysicsArena, BlocksOfMixedSizesAreDistinctAlignedAndKeepTheirBytes) {
    const std::size_t sizes[] = {1, 16, 17, 56, 200, 700, 2048, 2049, 9000};
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (int round = 0; round < 400; ++round)
        for (std::size_t size : sizes) {
            auto* b = static_cast<unsigned char*>(allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u) << size;
            std::memset(b, static_cast<int>(blocks.size() & 0xff), size);
            blocks.emplace_back(b, size);
        }
    auto sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first) << "blocks overlap";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        auto [b, size] = blocks[i];
        EXPECT_TRUE(std::all_of(b, b + size, [&](unsigned char c) { return c == (i & 0xff); })) << i;
        release(b, size);
    }
}

}  // namespace
