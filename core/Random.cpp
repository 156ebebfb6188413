/*
 * Draws integers, floats and doubles from a two-word state that setSeed fills and each next()
 * advances, so a result depends on the seed and on the draws before it.
 */
#include "core/Random.h"

#include <cmath>

namespace core {

static std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Random::setSeed(std::uint64_t seed) {
    // Stored first, because splitmix advances the parameter in place to give two successive words.
    seed_ = seed;
    ++seedings_;
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

std::uint64_t Random::next() {
    // xorshift128+
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

Random Random::fork(std::uint64_t salt) const {
    std::uint64_t mix = state_[0] ^ (state_[1] * 0x9e3779b97f4a7c15ULL) ^ (salt * 0xd6e8feb86659fd93ULL);
    return Random(splitmix(mix));
}

// Keeps the top 53 bits and scales by 2^-53, so the largest result is 1 - 2^-53.
double Random::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Random::range(int min, int max) {
    // Without this, steps would be 0 and the modulo would divide by zero.
    if (min == max) return min;
    std::int64_t span = static_cast<std::int64_t>(max) - min;  // may be negative
    std::int64_t steps = span < 0 ? -span : span;
    // For range(5, 2), span is -3 and k is 0 to 2, giving 5, 4 or 3.
    auto k = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(steps));
    return static_cast<int>(span < 0 ? min - k : min + k);
}

float Random::range(float min, float max) {
    // 24 bits of randomness over [0, 1], both ends reachable.
    double t = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
    float v = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    float lo = std::fmin(min, max), hi = std::fmax(min, max);
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace core
