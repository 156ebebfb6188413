#pragma once
// Whether two collider shapes (boxes and spheres) touch, with a point and a
// normal good enough for a contact that gets no response: what a trigger or a
// pair without a dynamic body needs, without the manifolds a solid pair keeps.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace core {

struct ShapeContact {
    btVector3 point;   // on or in b, near a
    btVector3 normal;  // unit, from b towards a
};

// The contact when the shapes overlap or lie within `slack` of each other.
// Shapes other than boxes and spheres never touch.
std::optional<ShapeContact> shapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                        const btTransform& tb, btScalar slack);

}  // namespace core
