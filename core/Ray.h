#pragma once
// A half-line in world space, for raycasts and camera picking.
#include "core/Math.h"

namespace core {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace core
