#include "core/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <unordered_map>

#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Contact.h"
#include "core/PhysicsArena.h"
#include "core/PhysicsOverlap.h"
#include "core/PhysicsPairCache.h"
#include "core/PointerRouting.h"
#include "core/Rigidbody.h"
#include "core/SphereCollider.h"

namespace core {

namespace {
// Colliders this close count as touching, so resting contacts do not flicker.
constexpr float kContactOffset = 0.005f;
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kMinMass = 1e-7f;
constexpr float kTreeMargin = 0.1f;
constexpr float kTreeLead = 1;
// User index of a world object: a collider's own object, or a dynamic body's.
constexpr int kPartTag = 1;
constexpr int kBodyTag = 2;
constexpr int kBodied = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kMoving = btBroadphaseProxy::KinematicFilter;  // a collider without a body that moves: meets only bodies
constexpr int kAll = btBroadphaseProxy::AllFilter;
// Records of removed colliders kept, with their world objects and shapes, for
// the colliders that come next (clones come and go all game long).
constexpr std::size_t kMaxSpareParts = 4096;
// A step that places at least this many new colliders inserts its static ones
// in a shuffled order: the broadphase tree grows one leaf at a time and, fed a
// long row of neighbours in order, degenerates into a list (quadratic work).
constexpr std::size_t kBulkPlacement = 1024;

// The library's allocations come from the physics arena: the world objects,
// shapes and broadphase nodes lie packed together, and those of colliders that
// come and go reuse blocks instead of asking the heap. A header before each
// block keeps its size and where its arena block starts, for its release.
struct alignas(std::max_align_t) LibraryBlock {
    std::uint32_t size;
    std::uint32_t offset;  // of the block from the start of its arena block
};

void* libraryAllocate(std::size_t size, int alignment) {
    std::size_t align = std::max<std::size_t>(static_cast<std::size_t>(alignment), alignof(LibraryBlock));
    std::size_t total = size + sizeof(LibraryBlock) + align - alignof(LibraryBlock);
    auto* start = static_cast<char*>(physics_arena::allocate(total));
    auto at = reinterpret_cast<std::uintptr_t>(start + sizeof(LibraryBlock));
    auto* block = reinterpret_cast<char*>((at + align - 1) & ~(std::uintptr_t{align} - 1));
    auto* header = reinterpret_cast<LibraryBlock*>(block) - 1;
    header->size = static_cast<std::uint32_t>(total);
    header->offset = static_cast<std::uint32_t>(block - start);
    return block;
}

void libraryFree(void* memory) {
    if (!memory) return;
    const LibraryBlock* header = static_cast<LibraryBlock*>(memory) - 1;
    physics_arena::release(static_cast<char*>(memory) - header->offset, header->size);
}

// Before the first world exists, so every block the library frees came from here.
void routeLibraryAllocations() {
    static const bool routed = [] {
        btAlignedAllocSetCustomAligned(libraryAllocate, libraryFree);
        return true;
    }();
    (void)routed;
}

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm's constructor takes w first, while Bullet's takes it last.
Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Translation x rotation x scale, composed directly.
Mat4 localMatrix(const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.localRotation());
    Vec3 s = t.localScale();
    Mat4 m;
    // Scaling the columns of the rotation equals rotation x scale: with no rotation and scale (2,
    // 1, 1) the first column becomes (2, 0, 0).
    m[0] = Vec4(r[0] * s.x, 0);
    m[1] = Vec4(r[1] * s.y, 0);
    m[2] = Vec4(r[2] * s.z, 0);
    m[3] = Vec4(t.localPosition(), 1);
    return m;
}

// An object's world placement, from one walk up its parents.
struct Pose {
    Mat4 matrix;
    // The local rotations multiplied together, free of scale. Under a turned child of an unevenly
    // scaled parent the matrix can shear, while this stays a plain rotation that Bullet can take.
    Quat rotation;
    Vec3 scale;  // lossy, like Transform::lossyScale
};

Pose worldPose(const Transform& t) {
    Pose p{localMatrix(t), t.localRotation(), t.localScale()};
    for (const Transform* a = t.parent(); a; a = a->parent()) {
        p.matrix = localMatrix(*a) * p.matrix;
        p.rotation = a->localRotation() * p.rotation;
        p.scale = a->localScale() * p.scale;
    }
    // Products of many quaternions drift from unit length by rounding.
    p.rotation = glm::normalize(p.rotation);
    return p;
}
}  // namespace

// A collider as the world holds it.
struct PhysicsPart {
    // Colliders of clones come and go all game long; their records lie beside the library's objects.
    static void* operator new(std::size_t size) { return physics_arena::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { physics_arena::release(block, size); }

    enum class Shape { Box, Sphere };
    // Part: a child of a dynamic body's compound; Moving: a collider without a
    // body that has moved since it was placed, held as a kinematic object.
    enum class Placement { None, Static, Moving, Kinematic, Part };
    // Dimensions with the world scale already applied. Equal keys mean the existing Bullet shape
    // can stay.
    struct ShapeKey {
        Shape shape = Shape::Box;
        Vec3 dims{0, 0, 0};  // box: full size; sphere: radius in x
        bool operator==(const ShapeKey&) const = default;
    };

    // What each sync reads of every part comes first, together: a
    // part with its own world object, under no body or a kinematic one, is
    // looked at again only when its transform, a parent's, its own fields or
    // its body changed; these are the fields as placed.
    Collider* collider = nullptr;  // null once removed
    Rigidbody* owner = nullptr;    // as of the last sync
    Vec3 placedCenter{0, 0, 0};
    Vec3 placedDims{0, 0, 0};  // box size, or the sphere's radius in x
    Placement placement = Placement::None;
    Shape shape = Shape::Box;
    bool moved = true;
    bool trigger = false;  // as placed

    unsigned long long serial = 0;  // registration order, for a stable delivery order
    ShapeKey key;
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionShape> retiredShape;  // kept until the world no longer refers to it
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> object;  // its own world object (static or kinematic), kept while unplaced
    btTransform placed = btTransform::getIdentity();

    Vec3 dimsOf(const Collider& c) const {
        if (shape == Shape::Sphere) return {static_cast<const SphereCollider&>(c).radius, 0, 0};
        return static_cast<const BoxCollider&>(c).size;
    }
    bool unchangedOwn() const {
        // A body that goes marks its colliders moved: `owner` is read only when unmoved.
        if (moved || !collider) return false;
        bool own = placement == Placement::Static || placement == Placement::Moving ||
                   (placement == Placement::Kinematic && owner && owner->isKinematic && owner->detectCollisions);
        return own && collider->isTrigger == trigger && collider->center == placedCenter &&
               dimsOf(*collider) == placedDims;
    }
};

// A Rigidbody as the world holds it; only a dynamic one has a world object.
struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;  // null once removed
    // Declared before the body that uses it as its shape, so it outlives the body on destruction.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The index here must equal the child index in the compound, since resolve() turns one into
    // the other.
    std::vector<PhysicsPart*> parts;      // compound children, in order
    std::vector<PhysicsPart*> nextParts;  // gathered during a sync
    // Forces a new compound even when the list of parts is the same, as after a shape was
    // replaced.
    bool rebuild = false;
    // The mass last given to Bullet; 0 means that mass and inertia must be set again, as a clamped
    // mass is never 0.
    float mass = 0;
    bool gravity = true;
    // The local placement last written back, to tell when game code moved the object.
    Vec3 writtenPosition{0, 0, 0};
    Quat writtenRotation{1, 0, 0, 0};
    const Transform* writtenParent = nullptr;
};

struct Physics::World {
    struct Touch {
        PhysicsPart* a;
        PhysicsPart* b;  // a->serial < b->serial
        bool trigger;
        Vec3 point;
        Vec3 normal;  // from b towards a
    };
    // There is no kind for a trigger pair that parts; such a pair is dropped without an event.
    enum class EventKind { TriggerEntered, CollisionBegan, CollisionEnded };
    struct Event {
        EventKind kind;
        // Held as Refs, not as parts, because an earlier hook may remove these components before
        // the event's turn comes.
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vec3 point, normal;
    };

    // Only a pair with a dynamic body and no trigger gets a response, so only
    // it needs the library's contact generation and manifolds. Every other
    // pair needs to know whether the shapes touch: it is noted straight into
    // `found`.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, World* w) : btCollisionDispatcher(config), world(w) {
            setNearCallback(meet);
        }
        static void meet(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
            auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
            bool dynamic = a->getUserIndex() == kBodyTag || b->getUserIndex() == kBodyTag;
            if (dynamic && !trigger) return defaultNearCallback(pair, d, info);
            static_cast<Dispatcher&>(d).world->noteOverlap(pair, *a, *b, trigger);
        }
        World* world;
    };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config, this};
    PhysicsPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    // The stock world walks every object for new bounds each step. Here static
    // colliders never move, and kinematic objects get their bounds when the
    // sync moves them: only dynamic bodies, which the step itself moves, need it.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        DynamicsWorld(World* w, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                      btCollisionConfiguration* c)
            : btDiscreteDynamicsWorld(d, b, s, c), owner(w) {}
        void updateAabbs() override {
            for (auto& b : owner->bodies)
                if (b->body && b->body->isInWorld() && b->body->isActive()) updateSingleAabb(b->body.get());
        }
        World* owner;
    };
    DynamicsWorld world{this, &dispatcher, &broadphase, &solver, &config};
    btSphereShape placeholder{0.05f};  // shape of a dynamic body without solid colliders; it meets nothing
    // Parts before bodies: compounds refer to the parts' shapes and go first.
    std::vector<std::unique_ptr<PhysicsPart>> parts;
    std::vector<std::unique_ptr<PhysicsPart>> spareParts[2];  // by shape
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const GameObject*, PhysicsBody*> bodyOn;  // the registered body of each object that has one
    std::vector<Touch> touching, found;                          // sorted by pair
    std::vector<Event> events;
    unsigned long long nextSerial = 0;
    std::size_t partsAdded = 0;  // since the last sync
    bool deferStatics = false;   // during a bulk sync: statics wait in pendingStatics
    std::vector<btRigidBody*> pendingStatics;
    std::vector<PhysicsPart*> retiring;  // parts whose shape was replaced during this sync
    bool removedSinceSync = false;       // records wait for the next sync to leave the world
    // Without a dynamic body nothing gets a response: a step only finds what touches.
    std::size_t dynamicBodies = 0;
    bool simulatedLastStep = false;
    bool steppedThisFrame = false;

    World() {
        world.setGravity({0, -9.81f, 0});
        // Only moved objects get new bounds; most colliders stand still.
        world.setForceUpdateAllAabbs(false);
        // A moving object's bounds in the broadphase tree are kept fatter than
        // its shape, ahead of it by its own half size, so it escapes them and
        // searches the tree again every few steps rather than every step.
        gDbvtMargin = kTreeMargin;
        broadphase.setVelocityPrediction(kTreeLead);
    }
    ~World() {
        for (auto& b : bodies)
            if (b->body && b->body->isInWorld()) world.removeRigidBody(b->body.get());
        for (auto& p : parts)
            if (p->object) world.removeRigidBody(p->object.get());
    }

    // Finds the collider behind a Bullet object. The child index matters only for a dynamic body;
    // -1, or any index on a body without solid colliders, gives null.
    PhysicsPart* resolve(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() == kPartTag) return static_cast<PhysicsPart*>(o->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
        if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) return nullptr;
        return b->parts[static_cast<std::size_t>(childIndex)];
    }

    // Each collider shape of a world object: its own, or its compound's children.
    template <class Visit>
    void forEachPiece(const btCollisionObject& o, Visit visit) const {
        if (o.getUserIndex() == kPartTag)
            return visit(static_cast<PhysicsPart*>(o.getUserPointer()), *o.getCollisionShape(), o.getWorldTransform());
        auto* b = static_cast<PhysicsBody*>(o.getUserPointer());
        if (o.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
        auto* compound = static_cast<const btCompoundShape*>(o.getCollisionShape());
        int children = std::min(compound->getNumChildShapes(), static_cast<int>(b->parts.size()));
        for (int i = 0; i < children; ++i)
            visit(b->parts[static_cast<std::size_t>(i)], *compound->getChildShape(i),
                  o.getWorldTransform() * compound->getChildTransform(i));
    }

    void noteOverlap(const btBroadphasePair& pair, const btCollisionObject& x, const btCollisionObject& y,
                     bool trigger) {
        // Shapes begin to touch when they overlap and stop once they are apart
        // by more than the contact offset, as the library's persistent
        // contacts do. The mark covers every piece of a compound together.
        bool& touched = pairCache.markOf(pair);
        float slack = touched ? kContactOffset : 0;
        touched = false;
        forEachPiece(x, [&](PhysicsPart* a, const btCollisionShape& shapeA, const btTransform& ta) {
            forEachPiece(y, [&](PhysicsPart* b, const btCollisionShape& shapeB, const btTransform& tb) {
                if (!a || !b || !a->collider || !b->collider || a->owner == b->owner) return;
                // In serial order, as gatherContacts keeps pairs.
                bool inOrder = a->serial < b->serial;
                PhysicsPart* first = inOrder ? a : b;
                PhysicsPart* second = inOrder ? b : a;
                auto contact =
                    inOrder ? shapesTouch(shapeA, ta, shapeB, tb, slack) : shapesTouch(shapeB, tb, shapeA, ta, slack);
                if (!contact) return;
                touched = true;
                found.push_back({first, second, trigger, fromBt(contact->point), fromBt(contact->normal)});
            });
        });
    }

    // ---- parts

    // The nearest registered body on the object or an ancestor.
    PhysicsBody* ownerOf(const Collider& c) const {
        // Scenes without rigidbodies skip the walk up the parents.
        if (bodyOn.empty()) return nullptr;
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto it = bodyOn.find(o); it != bodyOn.end()) return it->second;
        return nullptr;
    }

    PhysicsPart::ShapeKey shapeKeyOf(const PhysicsPart& p, Vec3 lossyScale) const {
        // A mirrored object has a negative scale, but sizes must be positive.
        Vec3 scale = glm::abs(lossyScale);
        if (p.shape == PhysicsPart::Shape::Sphere) {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // -3, 2) gives 1.5.
            float r = std::abs(static_cast<const SphereCollider*>(p.collider)->radius) *
                      std::max({scale.x, scale.y, scale.z});
            return {PhysicsPart::Shape::Sphere, {r, 0, 0}};
        }
        return {PhysicsPart::Shape::Box, glm::abs(static_cast<const BoxCollider*>(p.collider)->size) * scale};
    }

    static std::unique_ptr<btCollisionShape> makeShape(const PhysicsPart::ShapeKey& k) {
        if (k.shape == PhysicsPart::Shape::Sphere)
            return std::make_unique<btSphereShape>(std::max(k.dims.x, kMinExtent));
        // Bullet wants half extents: a size of (1, 0, 1) becomes (0.5, 0.0001, 0.5). The margin is
        // then capped at half the thinnest one, so a half extent of 0.02 gets 0.01 instead of
        // 0.04.
        Vec3 half = glm::max(k.dims * 0.5f, Vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // The margin lies inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
        return box;
    }

    // True when the shape was replaced.
    bool refreshShape(PhysicsPart& p, Vec3 lossyScale) {
        auto key = shapeKeyOf(p, lossyScale);
        if (p.bulletShape && key == p.key) return false;
        if (p.bulletShape) retiring.push_back(&p);
        p.retiredShape = std::move(p.bulletShape);
        p.bulletShape = makeShape(key);
        p.key = key;
        return true;
    }

    // The world object is kept for the next placement.
    void unplace(PhysicsPart& p) {
        if (p.object && p.object->isInWorld()) world.removeRigidBody(p.object.get());
        p.placement = PhysicsPart::Placement::None;
    }

    void placeOwn(PhysicsPart& p, PhysicsPart::Placement placement, bool trigger, const btTransform& t) {
        using Placement = PhysicsPart::Placement;
        bool kinematic = placement == Placement::Kinematic || placement == Placement::Moving;
        if (!p.object) {
            p.motion = std::make_unique<btDefaultMotionState>(t);
            btRigidBody::btRigidBodyConstructionInfo info(0, p.motion.get(), p.bulletShape.get());
            p.object = std::make_unique<btRigidBody>(info);
            p.object->setUserPointer(&p);
            p.object->setUserIndex(kPartTag);
        } else {
            p.motion->m_graphicsWorldTrans = t;
            p.object->setCollisionShape(p.bulletShape.get());
            p.object->setWorldTransform(t);
            p.object->setInterpolationWorldTransform(t);  // a kinematic object starts at rest
        }
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        p.object->setCollisionFlags(flags);
        p.object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (placement == Placement::Moving)
            world.addRigidBody(p.object.get(), kMoving, kBodied);
        else if (kinematic)
            world.addRigidBody(p.object.get(), kBodied, kAll);
        else if (deferStatics)
            pendingStatics.push_back(p.object.get());
        else
            addStatic(p.object.get());
        p.placement = placement;
        p.trigger = trigger;
        p.placed = t;
    }

    // Static colliders never meet each other.
    void addStatic(btRigidBody* o) { world.addRigidBody(o, kStatic, kAll ^ kStatic); }

    // Until this runs, deferred objects exist but are in no broadphase, so it has to come before a
    // step or a ray test.
    void addPendingStatics() {
        if (pendingStatics.empty()) return;
        std::minstd_rand shuffler(1);  // fixed seed: the same scene builds the same tree
        std::shuffle(pendingStatics.begin(), pendingStatics.end(), shuffler);
        for (btRigidBody* o : pendingStatics) addStatic(o);
        pendingStatics.clear();
        pendingStatics.shrink_to_fit();
    }

    // A static collider that moves becomes a kinematic object in place: its
    // pairs (all with bodies) stay valid, and it no longer rebuilds the
    // static tree each time it moves.
    void startMoving(PhysicsPart& p) {
        p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        p.object->forceActivationState(DISABLE_DEACTIVATION);
        p.object->setInterpolationWorldTransform(p.placed);
        btBroadphaseProxy* handle = p.object->getBroadphaseHandle();
        handle->m_collisionFilterGroup = kMoving;
        handle->m_collisionFilterMask = kBodied;
        p.placement = PhysicsPart::Placement::Moving;
    }

    void moveOwn(PhysicsPart& p, const btTransform& t) {
        p.motion->setWorldTransform(t);  // kinematic objects take their velocity from it
        // Set directly as well, so a ray cast before the next step already meets the object in its
        // new place.
        p.object->setWorldTransform(t);
        // Bounds of sleeping objects are not refreshed by the step, and they must be taken after
        // the new transform is in.
        world.updateSingleAabb(p.object.get());
        p.placed = t;
    }

    void placePart(PhysicsPart& p) {
        using Placement = PhysicsPart::Placement;
        p.moved = false;
        if (!p.collider) return unplace(p);
        Collider& c = *p.collider;
        PhysicsBody* ownerBody = ownerOf(c);
        Rigidbody* owner = ownerBody ? ownerBody->rigidbody : nullptr;
        p.owner = owner;
        Pose pose = worldPose(c.transform());
        bool reshaped = refreshShape(p, pose.scale);
        Placement want = !owner                              ? Placement::Static
                         : !owner->detectCollisions          ? Placement::None
                         : (ownerBody->body && !c.isTrigger) ? Placement::Part
                                                             : Placement::Kinematic;
        if (want == Placement::Part) {
            if (p.placement != Placement::Part) {
                unplace(p);
                p.placement = Placement::Part;
                p.trigger = false;
            }
            ownerBody->nextParts.push_back(&p);
            if (reshaped) ownerBody->rebuild = true;
            return;
        }
        if (want == Placement::None) return unplace(p);
        btTransform t(toBt(pose.rotation), toBt(Vec3(pose.matrix * Vec4(c.center, 1))));
        p.placedCenter = c.center;
        p.placedDims = p.dimsOf(c);
        bool sameFields = c.isTrigger == p.trigger && !reshaped;
        if (want == Placement::Static && p.placement == Placement::Static && sameFields && !(t == p.placed) &&
            p.object->isInWorld()) {
            startMoving(p);
            moveOwn(p, t);
            return;
        }
        if (want == Placement::Static && p.placement == Placement::Moving) want = Placement::Moving;
        if (want != p.placement || !sameFields) {
            unplace(p);
            placeOwn(p, want, c.isTrigger, t);
        } else if (!(t == p.placed)) {
            moveOwn(p, t);
        }
    }

    // The parts of colliders on `o` and below it must be placed again.
    static void markMoved(const GameObject& o) {
        // The counter spares objects without registered colliders a cast per component. Children
        // are still visited, since their world placement depends on this object.
        if (o.collidersInWorld_ > 0)
            for (auto& c : o.components())
                if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->part_)
                    collider->part_->moved = true;
        for (auto& child : o.children()) markMoved(*child);
    }

    // ---- dynamic bodies

    static void rememberPlacement(PhysicsBody& b) {
        // Read back after writing, so followTransform can compare exactly, free of rounding from
        // the conversion through a parent.
        const Transform& t = b.rigidbody->transform();
        b.writtenPosition = t.localPosition();
        b.writtenRotation = t.localRotation();
        b.writtenParent = t.parent();
    }

    static btTransform objectWorld(const Rigidbody& rb) {
        const Transform& t = rb.transform();
        return btTransform(toBt(t.rotation()), toBt(t.position()));
    }

    void startSimulating(PhysicsBody& b) {
        // The mass of 1 only makes Bullet treat the body as dynamic; applyBodyState sets the real
        // one. The body enters the world in rebuildCompound.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &placeholder);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyTag);
        btTransform t = objectWorld(*b.rigidbody);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        rememberPlacement(b);
        b.rigidbody->velocitySet_ = true;  // starts from the velocity the component holds
        // Without this a body with no solid colliders would never enter the world: both of its
        // part lists are empty and so compare equal.
        b.rebuild = true;
    }

    void stopSimulating(PhysicsBody& b) {
        if (b.body->isInWorld()) world.removeRigidBody(b.body.get());
        // The body points at the compound and must go first. Its former children are not static,
        // so placePart finds them a new placement in the same sync.
        b.body.reset();
        b.compound.reset();
        b.parts.clear();
    }

    // Game code moved the object: the body jumps there.
    void followTransform(PhysicsBody& b) {
        const Transform& t = b.rigidbody->transform();
        if (t.localPosition() == b.writtenPosition && t.localRotation() == b.writtenRotation &&
            t.parent() == b.writtenParent)
            return;
        btTransform world_t = objectWorld(*b.rigidbody);
        b.body->setWorldTransform(world_t);
        b.body->setInterpolationWorldTransform(world_t);
        // A sleeping body would otherwise hang where it was put, even in mid-air.
        b.body->activate(true);
        if (b.body->isInWorld()) world.updateSingleAabb(b.body.get());
        rememberPlacement(b);
    }

    // A collider's placement in its body's frame (unscaled), from local values
    // only, so an unchanged hierarchy gives exactly the same transform.
    static btTransform partOffset(const Rigidbody& rb, const Collider& c) {
        const GameObject* bodyObject = &rb.gameObject();
        Mat4 chain(1);
        Quat rotation(1, 0, 0, 0);
        // Stops below the body's own object; for a collider on that very object the chain stays
        // the identity.
        for (const Transform* t = &c.transform(); t && &t->gameObject() != bodyObject; t = t->parent()) {
            chain = localMatrix(*t) * chain;
            rotation = t->localRotation() * rotation;
        }
        // A Bullet body carries no scale, so the body's scale goes into the offset: a child at (1,
        // 0, 0) under a body scaled by 2 sits at (2, 0, 0).
        Vec3 position = rb.transform().lossyScale() * Vec3(chain * Vec4(c.center, 1));
        return btTransform(toBt(glm::normalize(rotation)), toBt(position));
    }

    void applyGravity(PhysicsBody& b) {
        int flags = b.body->getFlags();
        if (b.rigidbody->useGravity) {
            // The flag decides whether Bullet may overwrite the body's gravity with the world's
            // when the body is added or the world's gravity changes.
            b.body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity(world.getGravity());
        } else {
            b.body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            b.body->setGravity({0, 0, 0});
        }
        b.gravity = b.rigidbody->useGravity;
        b.body->activate(true);
    }

    void rebuildCompound(PhysicsBody& b) {
        // The body is out of the world while its shape changes, so bounds and cached contacts of
        // the old shape are dropped.
        if (b.body->isInWorld()) world.removeRigidBody(b.body.get());
        b.parts = b.nextParts;
        // False leaves out the compound's own bounding tree.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
        for (PhysicsPart* p : b.parts)
            compound->addChildShape(partOffset(*b.rigidbody, *p->collider), p->bulletShape.get());
        bool solid = !b.parts.empty();
        b.body->setCollisionShape(solid ? static_cast<btCollisionShape*>(compound.get()) : &placeholder);
        // Frees the old compound, which is possible only now that the body points at the new one.
        b.compound = std::move(compound);
        b.mass = 0;  // inertia follows the new shape
        // With group and mask 0 the placeholder meets nothing, yet the body still falls and moves.
        world.addRigidBody(b.body.get(), solid ? kBodied : 0, solid ? kAll : 0);
        // Must follow addRigidBody, which gives a body the world's gravity unless the flag forbids
        // it.
        applyGravity(b);
        b.rebuild = false;
    }

    void moveCompoundChildren(PhysicsBody& b) {
        bool moved = false;
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            btTransform offset = partOffset(*b.rigidbody, *b.parts[i]->collider);
            if (offset == b.compound->getChildTransform(static_cast<int>(i))) continue;
            // False puts off recomputing the compound's bounds, which is then done once after the
            // loop.
            b.compound->updateChildTransform(static_cast<int>(i), offset, false);
            moved = true;
        }
        if (!moved) return;
        b.compound->recalculateLocalAabb();
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
    }

    void applyBodyState(PhysicsBody& b) {
        Rigidbody& rb = *b.rigidbody;
        // Written so that zero, negative and NaN masses all end up at the minimum.
        float mass = rb.mass > kMinMass ? rb.mass : kMinMass;
        if (mass != b.mass) {
            btVector3 inertia(0, 0, 0);
            // Inertia depends on the shape, so this has to run after the compound was rebuilt.
            b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
            b.body->setMassProps(mass, inertia);
            b.body->updateInertiaTensor();
            b.mass = mass;
        }
        if (rb.useGravity != b.gravity) applyGravity(b);
        // Velocity goes to Bullet only when game code set it; otherwise the simulated value
        // stands.
        if (rb.velocitySet_) {
            b.body->setLinearVelocity(toBt(rb.velocity_));
            b.body->activate(true);
            rb.velocitySet_ = false;
        }
        if (rb.pendingForce_ != Vec3(0)) {
            b.body->applyCentralForce(toBt(rb.pendingForce_));  // cleared by the world after the step
            b.body->activate(true);
            // Zeroed so that a further sync before the step, as from a ray cast, does not add the
            // same force twice.
            rb.pendingForce_ = Vec3(0);
        }
    }

    // Ends the pairs of removed colliders silently and keeps their records,
    // unplaced, for the colliders that come next.
    void releaseRemoved() {
        std::erase_if(touching, [](const Touch& t) { return !t.a->collider || !t.b->collider; });
        std::size_t kept = 0;
        for (auto& p : parts) {
            if (p->collider) {
                if (&parts[kept] != &p) parts[kept] = std::move(p);
                ++kept;
                continue;
            }
            p->retiredShape.reset();
            p->owner = nullptr;
            auto& spares = spareParts[static_cast<int>(p->shape)];
            if (spares.size() < kMaxSpareParts) spares.push_back(std::move(p));
        }
        parts.resize(kept);
        removedSinceSync = false;
    }

    void step(float dt) {
        if (dynamicBodies == 0) {
            world.performDiscreteCollisionDetection();
            simulatedLastStep = false;
            return;
        }
        // Kinematic objects take their velocity from where the last simulated
        // step left them; after steps without simulation, they start at rest.
        if (!simulatedLastStep)
            for (auto& p : parts)
                if (p->object && p->object->isKinematicObject())
                    p->object->setInterpolationWorldTransform(p->object->getWorldTransform());
        world.stepSimulation(dt, 0);
        simulatedLastStep = true;
    }

    void writeBack() {
        for (auto& bp : bodies) {
            PhysicsBody& b = *bp;
            if (!b.body || !b.rigidbody) continue;
            b.rigidbody->velocity_ = fromBt(b.body->getLinearVelocity());
            // A sleeping body has not moved, so its transform is left untouched; its velocity was
            // still copied above.
            if (!b.body->isActive()) continue;
            const btTransform& t = b.body->getWorldTransform();
            Transform& tr = b.rigidbody->transform();
            tr.setPosition(fromBt(t.getOrigin()));
            tr.setRotation(fromBt(t.getRotation()));
            // Otherwise the next sync would take this write for a move by game code.
            rememberPlacement(b);
        }
    }
};

// ---- the service ----------------------------------------------------------------

Physics& Physics::in(Engine& engine) {
    if (auto* existing = engine.findService<Physics>()) return *existing;
    auto& physics = engine.addService(std::make_unique<Physics>(engine));
    PointerRouting::in(engine);
    return physics;
}

std::unique_ptr<Physics::World> Physics::makeWorld() {
    routeLibraryAllocations();
    return std::make_unique<World>();
}

Physics::Physics(Engine& engine) : engine_(engine), world_(makeWorld()) { engine_.watchTransformChanges(true); }

Physics::~Physics() { engine_.watchTransformChanges(false); }

Vec3 Physics::gravity() const { return fromBt(world_->world.getGravity()); }

void Physics::setGravity(Vec3 g) {
    world_->world.setGravity(toBt(g));
    // Bullet hands new gravity only to bodies that are awake. This reaches the sleeping ones,
    // wakes them, and keeps bodies without gravity at zero.
    for (auto& b : world_->bodies)
        if (b->body && b->rigidbody) world_->applyGravity(*b);
}

void Physics::add(Collider& collider) {
    if (collider.part_) return;
    auto shape = dynamic_cast<SphereCollider*>(&collider) ? PhysicsPart::Shape::Sphere : PhysicsPart::Shape::Box;
    auto& spares = world_->spareParts[static_cast<int>(shape)];
    std::unique_ptr<PhysicsPart> part;
    if (spares.empty()) {
        part = std::make_unique<PhysicsPart>();
        part->shape = shape;
    } else {
        part = std::move(spares.back());
        spares.pop_back();
        part->moved = true;
    }
    part->collider = &collider;
    part->serial = world_->nextSerial++;
    collider.part_ = part.get();
    world_->parts.push_back(std::move(part));
    ++world_->partsAdded;
    ++collider.gameObject().collidersInWorld_;
}

void Physics::remove(Collider& collider) {
    PhysicsPart* p = collider.part_;
    if (!p) return;
    // The world lets go of it at the next sync; its pairs end silently.
    p->collider = nullptr;
    collider.part_ = nullptr;
    --collider.gameObject().collidersInWorld_;
    world_->removedSinceSync = true;
}

void Physics::add(Rigidbody& body) {
    if (body.body_) return;
    auto b = std::make_unique<PhysicsBody>();
    b->rigidbody = &body;
    body.body_ = b.get();
    // Does nothing when another body already stands for this object.
    world_->bodyOn.try_emplace(&body.gameObject(), b.get());
    world_->bodies.push_back(std::move(b));
    World::markMoved(body.gameObject());  // static colliders below it now belong to it
}

void Physics::remove(Rigidbody& body) {
    PhysicsBody* gone = body.body_;
    if (!gone) return;
    gone->rigidbody = nullptr;
    body.body_ = nullptr;
    world_->removedSinceSync = true;
    World::markMoved(body.gameObject());  // its colliders go to another body or none
    const GameObject* obj = &body.gameObject();
    if (auto it = world_->bodyOn.find(obj); it != world_->bodyOn.end() && it->second == gone) {
        world_->bodyOn.erase(it);
        for (auto& c : obj->components())  // a second body on the same object takes over
            if (auto* other = dynamic_cast<Rigidbody*>(c.get()); other && other->body_) {
                world_->bodyOn.emplace(obj, other->body_);
                break;
            }
    }
}

void Physics::sync() {
    World& w = *world_;
    for (auto& bp : w.bodies) {
        PhysicsBody& b = *bp;
        bool dynamic = b.rigidbody && !b.rigidbody->isKinematic;
        if (b.body && !dynamic) w.stopSimulating(b);
        if (dynamic && !b.body) w.startSimulating(b);
        if (b.body) {
            w.followTransform(b);
            b.nextParts.clear();
        } else if (b.rigidbody) {
            b.rigidbody->pendingForce_ = Vec3(0);  // kinematic bodies ignore forces
        }
    }
    std::erase_if(w.bodies, [](const std::unique_ptr<PhysicsBody>& b) { return !b->rigidbody; });
    engine_.takeChangedObjects([](GameObject& o) { World::markMoved(o); });
    w.deferStatics = w.partsAdded >= kBulkPlacement;
    w.partsAdded = 0;
    for (auto& p : w.parts)
        if (!p->unchangedOwn()) w.placePart(*p);
    w.deferStatics = false;
    w.addPendingStatics();
    w.dynamicBodies = 0;
    for (auto& bp : w.bodies) {
        PhysicsBody& b = *bp;
        if (!b.body) continue;
        ++w.dynamicBodies;
        if (b.rebuild || b.nextParts != b.parts)
            w.rebuildCompound(b);
        else
            w.moveCompoundChildren(b);
        w.applyBodyState(b);
    }
    // Compounds are rebuilt by now: nothing refers to a replaced shape.
    for (PhysicsPart* p : w.retiring) p->retiredShape.reset();
    w.retiring.clear();
    if (w.removedSinceSync) w.releaseRemoved();
}

void Physics::fixedStep(float dt) {
    sync();
    world_->found.clear();  // trigger overlaps are noted during the step
    world_->step(dt);
    world_->writeBack();
    gatherContacts();
    deliverContacts();
    world_->steppedThisFrame = true;
}

void Physics::endFrame() {
    // A frame without a fixed step (the first after a load) still lets go of
    // what was removed, so loads in a row do not pile records up in the world.
    if (world_->removedSinceSync && !world_->steppedThisFrame) sync();
    world_->steppedThisFrame = false;
}

void Physics::gatherContacts() {
    World& w = *world_;
    int manifolds = w.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= kContactOffset) continue;
            PhysicsPart* a = w.resolve(m->getBody0(), pt.m_index0);
            PhysicsPart* b = w.resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || !a->collider || !b->collider) continue;
            // Static pairs and pairs within one body never meet.
            if (a->owner == b->owner) break;
            Vec3 normal = fromBt(pt.m_normalWorldOnB);
            if (a->serial > b->serial) {
                std::swap(a, b);
                normal = -normal;
            }
            w.found.push_back({a, b, a->trigger || b->trigger, fromBt(pt.getPositionWorldOnB()), normal});
            break;
        }
    }
    auto key = [](const World::Touch& t) { return std::tuple(t.a->serial, t.b->serial, t.trigger); };
    auto less = [&](const World::Touch& x, const World::Touch& y) { return key(x) < key(y); };
    std::sort(w.found.begin(), w.found.end(), less);
    w.found.erase(std::unique(w.found.begin(), w.found.end(),
                              [&](const World::Touch& x, const World::Touch& y) { return key(x) == key(y); }),
                  w.found.end());

    w.events.clear();
    auto event = [&](World::EventKind kind, const World::Touch& t) {
        w.events.push_back({kind, t.a->collider, t.b->collider, t.a->owner, t.b->owner, t.point, t.normal});
    };
    auto began = [&](const World::Touch& t) {
        event(t.trigger ? World::EventKind::TriggerEntered : World::EventKind::CollisionBegan, t);
    };
    auto ended = [&](const World::Touch& t) {
        if (!t.trigger) event(World::EventKind::CollisionEnded, t);
    };
    std::size_t i = 0, j = 0;
    while (i < w.touching.size() || j < w.found.size()) {
        if (j == w.found.size() || (i < w.touching.size() && less(w.touching[i], w.found[j]))) {
            ended(w.touching[i++]);
        } else if (i == w.touching.size() || less(w.found[j], w.touching[i])) {
            began(w.found[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    w.touching.swap(w.found);
}

namespace {
bool reports(const Ref<Collider>& c) {
    return c && c->isActiveAndEnabled() && c->gameObject().alive() && c->gameObject().activeInHierarchy();
}
}  // namespace

void Physics::deliverContacts() {
    World& w = *world_;
    for (std::size_t i = 0; i < w.events.size(); ++i) {
        const World::Event& e = w.events[i];
        auto side = [&](const Ref<Collider>& self, const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                        const Ref<Rigidbody>& otherBody, Vec3 normal) {
            if (!reports(self) || !reports(other)) return;
            GameObject* objects[2] = {&self->gameObject(), nullptr};
            if (selfBody && &selfBody->gameObject() != objects[0]) objects[1] = &selfBody->gameObject();
            Contact contact{other, Ref<GameObject>(other->gameObject()), otherBody, e.point, normal};
            for (GameObject* obj : objects) {
                if (!obj) continue;
                std::size_t count = obj->components().size();
                for (std::size_t k = 0; k < count && k < obj->components().size(); ++k) {
                    // A hook may have ended this contact for everyone after it.
                    if (!reports(self) || !reports(other)) return;
                    Component* c = obj->components()[k].get();
                    if (!c->alive()) continue;
                    switch (e.kind) {
                        case World::EventKind::TriggerEntered:
                            engine_.guarded(*c, "onTriggerEntered", [&] { c->onTriggerEntered(*other); });
                            break;
                        case World::EventKind::CollisionBegan:
                            engine_.guarded(*c, "onCollisionBegan", [&] { c->onCollisionBegan(contact); });
                            break;
                        case World::EventKind::CollisionEnded:
                            engine_.guarded(*c, "onCollisionEnded", [&] { c->onCollisionEnded(contact); });
                            break;
                    }
                }
            }
        };
        side(e.a, e.bodyA, e.b, e.bodyB, e.normal);
        side(e.b, e.bodyB, e.a, e.bodyA, -e.normal);
    }
}

namespace {
// The nearest hit, with the compound child it was on.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports only hits nearer than the best so far, so the last child stored belongs
        // to the nearest hit. Objects that are not compounds give -1, which resolve() ignores for
        // them.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
}  // namespace

// Triggers are not filtered out and can be hit like solid colliders.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) {
    float length = glm::length(ray.direction);
    // The negated comparisons also turn away NaN.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    sync();  // game code may have moved things since the last step
    Vec3 direction = ray.direction / length;
    btVector3 from = toBt(ray.origin), to = toBt(ray.origin + direction * maxDistance);
    NearestHit hit(from, to);
    world_->world.rayTest(from, to, hit);
    if (!hit.hasHit()) return std::nullopt;
    PhysicsPart* p = world_->resolve(hit.m_collisionObject, hit.child);
    if (!p || !p->collider) return std::nullopt;
    // The fraction runs along a ray maxDistance long, so 0.25 of 40 is a distance of 10.
    return RaycastHit{p->collider, fromBt(hit.m_hitPointWorld), fromBt(hit.m_hitNormalWorld),
                      hit.m_closestHitFraction * maxDistance};
}

std::optional<RaycastHit> Physics::raycastFromScreen(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // Nothing beyond the far plane can be picked.
    return raycast(camera->screenPointToRay(screenPoint), camera->far);
}

}  // namespace core
