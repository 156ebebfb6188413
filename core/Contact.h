#pragma once
// What a collision hook learns about the other side of a contact.
#include "core/Math.h"
#include "core/Ref.h"

namespace core {

class Collider;
class GameObject;
class Rigidbody;

struct Contact {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // its object
    Ref<Rigidbody> rigidbody;    // the body it belongs to; empty for a static collider
    Vec3 point{0, 0, 0};         // a world point of the contact (near it, where no dynamic body takes part)
    Vec3 normal{0, 0, 0};        // unit world direction from the other collider towards this one
};

}  // namespace core
