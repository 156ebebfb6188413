#pragma once
#include "core/Collider.h"
#include "core/Describe.h"

namespace core {

// A sphere of `radius` around `center`; the largest axis of its object's scale scales it.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace core
