#pragma once
// Base of the collider components. A collider belongs to the nearest body
// (Rigidbody) on its object or an ancestor; without one it is static. Its
// enabled flag is the component's.
#include "core/Component.h"
#include "core/Math.h"

namespace core {

class Rigidbody;
struct PhysicsPart;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // offset from the object's origin, in its own (scaled) space

    // The active body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    void onEnabled() override;
    void onDisabled() override;

    Collider() = default;  // only the concrete shapes exist

private:
    friend class Physics;
    PhysicsPart* part_ = nullptr;  // the physics world's record while enabled
};

}  // namespace core
