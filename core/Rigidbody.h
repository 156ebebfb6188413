#pragma once
// A body for the colliders on its object and on descendants that have no body
// of their own. Dynamic bodies are driven by the physics world and write their
// transform back after each fixed step; kinematic ones follow their transform.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"

namespace core {

struct PhysicsBody;

class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;  // false: its colliders meet nothing and are not hit by raycasts

    // World velocity, as of the last fixed step (or as last set).
    Vec3 velocity() const { return velocity_; }
    // Takes effect at the next fixed step.
    void setVelocity(Vec3 v);
    // A force in world axes for the next fixed step: the velocity changes by
    // force x step / mass. Kinematic bodies ignore forces.
    void addForce(Vec3 force) { pendingForce_ += force; }

protected:
    void onEnabled() override;
    void onDisabled() override;

public:
    static void describe(TypeBuilder<Rigidbody>& t);

private:
    friend class Physics;
    PhysicsBody* body_ = nullptr;  // the physics world's record while enabled
    Vec3 velocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    bool velocitySet_ = false;
};

}  // namespace core
