#include "core/Math.h"

#include <cmath>

namespace core {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    Vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

Quat quatFromEuler(Vec3 deg) {
    Vec3 r = glm::radians(deg);
    Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
    Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
    Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
    return qy * qx * qz;  // z first, then x, then y
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Values that round to 360 read as 0, so a written 0 reads back as 0.
    if (a >= 359.9999f) a = 0;
    return a;
}

Vec3 eulerFromQuat(Quat q) {
    // For R = Ry * Rx * Rz: m[2][1] (row 1, col 2 in math terms) = -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    // |cos(x)| from the same row; atan2 keeps x accurate near +-90, where asin(sx)
    // is badly conditioned.
    float cx = std::hypot(m[0][1], m[1][1]);
    float x = std::atan2(sx, cx);
    float y, z;
    // Below this y and z would be read from rounding noise; above it, folding z
    // into y would be off by more than that noise.
    if (cx > 3e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat{1, 0, 0, 0};
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1} == f ? Vec3{1, 0, 0} : Vec3{0, 0, 1}, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(
        Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
}

}  // namespace core
