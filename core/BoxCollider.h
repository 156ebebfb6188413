#pragma once
#include "core/Collider.h"
#include "core/Describe.h"

namespace core {

// A box of `size` around `center`, scaled with its object.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace core
