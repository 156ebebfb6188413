#pragma once
// Value types and small helpers shared by every layer. y is up, +z is forward,
// +x is right; Euler angles are degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace core {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
inline Color lerp(Color a, Color b, float t) { return a + (b - a) * clamp01(t); }

// Moves `from` straight toward `to` by at most `maxDistance`, landing exactly on `to`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);
// The next count, staying at the largest int: stored counters come from files
// a player can edit, and one at the limit must not wrap.
inline constexpr int plusOne(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// Euler degrees (x, y, z) <-> rotation, in the engine's z-x-y order. Angles read
// back in 0..360.
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);

// A rotation that looks along `forward` with `up` as the up hint (+z forward).
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

// Normalised linear interpolation of rotations, t clamped.
Quat nlerp(Quat a, Quat b, float t);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

}  // namespace core
