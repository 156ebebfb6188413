#pragma once
// The physics world: colliders and bodies stepped at the engine's fixed step,
// contacts delivered to behaviours, raycasts. Created on first use
// (Physics::in), so an engine without colliders pays nothing.
//
// Each fixed step: transforms moved by game code (static colliders, kinematic
// bodies, children of moving objects) are carried into the world (a static
// collider only when its transform, a parent's or its own fields changed), the world
// steps, dynamic bodies write their transforms back, and contacts that began or
// ended are delivered: onTriggerEntered(other collider) when either side is a
// trigger, onCollisionBegan/onCollisionEnded(contact) otherwise. Each side's
// hook runs on every component of the collider's object and, where different,
// of its body's object. A pair meets only when at least one side has a body;
// two colliders of one body never meet. A collider that is disabled, or whose
// object goes inactive or is destroyed, reports nothing more.
#include <memory>
#include <optional>

#include "core/Engine.h"
#include "core/Ray.h"

namespace core {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

class Physics : public Subsystem {
public:
    // The engine's physics world, created when first asked for (with the
    // pointer routing that presses on colliders need).
    static Physics& in(Engine& engine);

    explicit Physics(Engine& engine);
    ~Physics() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // The nearest collider along the ray within maxDistance, triggers included.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 100000.0f);
    // Through a screen point (pixels, origin bottom-left) of the main camera.
    std::optional<RaycastHit> raycastFromScreen(Vec2 screenPoint);

    void fixedStep(float dt) override;
    void endFrame() override;

    // Called by colliders and bodies as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

private:
    struct World;
    static std::unique_ptr<World> makeWorld();
    void sync();
    void gatherContacts();
    void deliverContacts();

    Engine& engine_;
    std::unique_ptr<World> world_;
};

}  // namespace core
