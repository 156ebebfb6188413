#pragma once
// The game's random ranges, seedable so that a seeded run repeats exactly.
#include <cstdint>

namespace core {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eedULL) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // The last seed set, and how many times one was set (a recording notes reseeds).
    std::uint64_t seed() const { return seed_; }
    unsigned long long seedings() const { return seedings_; }

    // min..max-1; with min > max it counts down: min, min-1, ..., max+1.
    // Equal bounds give min.
    int range(int min, int max);
    // min..max, both ends included (either order).
    float range(float min, float max);
    // Uniform in [0, 1).
    double unit();
    // A generator of its own, seeded from this one's present state and `salt`,
    // leaving this one untouched: effects vary with the game's random numbers
    // (and repeat with its seed) without changing the game's own draws.
    Random fork(std::uint64_t salt) const;

private:
    std::uint64_t next();
    std::uint64_t state_[2]{};
    std::uint64_t seed_ = 0;
    unsigned long long seedings_ = 0;
};

}  // namespace core
