#include "core/PhysicsOverlap.h"

#include <cmath>

namespace core {

namespace {

const btVector3 kUp(0, 1, 0);  // the normal when two centres coincide

btVector3 unitOr(const btVector3& v, const btVector3& fallback) {
    btScalar length2 = v.length2();
    return length2 > btScalar(1e-12) ? v / std::sqrt(length2) : fallback;
}

// The point of box b nearest to p (p itself when inside).
btVector3 nearestOnBox(const btBoxShape& box, const btTransform& tb, const btVector3& p) {
    btVector3 local = tb.invXform(p);
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                      btClamped(local.z(), -half.z(), half.z()));
    return tb(nearest);
}

std::optional<ShapeContact> spheres(btScalar ra, const btVector3& ca, btScalar rb, const btVector3& cb,
                                    btScalar slack) {
    btScalar reach = ra + rb + slack;
    if ((ca - cb).length2() > reach * reach) return std::nullopt;
    btVector3 normal = unitOr(ca - cb, kUp);
    return ShapeContact{cb + normal * rb, normal};
}

// Sphere a against box b.
std::optional<ShapeContact> sphereBox(btScalar r, const btVector3& center, const btBoxShape& box,
                                      const btTransform& tb, btScalar slack) {
    btVector3 nearest = nearestOnBox(box, tb, center);
    btScalar reach = r + slack;
    if ((center - nearest).length2() > reach * reach) return std::nullopt;
    return ShapeContact{nearest, unitOr(center - nearest, unitOr(center - tb.getOrigin(), kUp))};
}

// Separating axes: three face normals of each box and the nine edge
// crossings. The normal is the axis along which the boxes part soonest.
std::optional<ShapeContact> boxes(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                                  const btTransform& tb, btScalar slack) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
    btVector3 fromB = ta.getOrigin() - tb.getOrigin();
    btVector3 axesA[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
    btVector3 axesB[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
    btScalar widest = -BT_LARGE_FLOAT;
    btVector3 normal = kUp;
    auto separated = [&](const btVector3& axis) {
        btScalar reach = 0;
        for (int i = 0; i < 3; ++i) reach += ea[i] * std::abs(axesA[i].dot(axis)) + eb[i] * std::abs(axesB[i].dot(axis));
        btScalar along = fromB.dot(axis);
        btScalar gap = std::abs(along) - reach;
        if (gap > widest) {
            widest = gap;
            normal = along < 0 ? -axis : axis;
        }
        return gap > slack;
    };
    for (const btVector3& axis : axesA)
        if (separated(axis)) return std::nullopt;
    for (const btVector3& axis : axesB)
        if (separated(axis)) return std::nullopt;
    for (const btVector3& edgeA : axesA)
        for (const btVector3& edgeB : axesB) {
            btVector3 axis = edgeA.cross(edgeB);
            btScalar length2 = axis.length2();
            if (length2 < btScalar(1e-6)) continue;  // parallel edges: a face axis already covers them
            if (separated(axis / std::sqrt(length2))) return std::nullopt;
        }
    return ShapeContact{nearestOnBox(b, tb, ta.getOrigin()), normal};
}

}  // namespace

std::optional<ShapeContact> shapesTouch(const btCollisionShape& a, const btTransform& ta,
                                        const btCollisionShape& b, const btTransform& tb, btScalar slack) {
    bool aBox = a.getShapeType() == BOX_SHAPE_PROXYTYPE, bBox = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    bool aSphere = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE, bSphere = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (aBox && bBox) return boxes(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb, slack);
    if (aSphere && bSphere)
        return spheres(static_cast<const btSphereShape&>(a).getRadius(), ta.getOrigin(),
                       static_cast<const btSphereShape&>(b).getRadius(), tb.getOrigin(), slack);
    if (aSphere && bBox)
        return sphereBox(static_cast<const btSphereShape&>(a).getRadius(), ta.getOrigin(),
                         static_cast<const btBoxShape&>(b), tb, slack);
    if (aBox && bSphere) {
        // Sphere b against box a, seen from b.
        btScalar r = static_cast<const btSphereShape&>(b).getRadius();
        auto c = sphereBox(r, tb.getOrigin(), static_cast<const btBoxShape&>(a), ta, slack);
        if (!c) return std::nullopt;
        btVector3 normal = -c->normal;
        return ShapeContact{tb.getOrigin() + normal * r, normal};
    }
    return std::nullopt;
}

}  // namespace core
