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
std::optional<ShapeContact> sphereBox(btScalar r, const btVector3& center, const btBoxShape& box, const btTransform& tb,
                                      btScalar slack) {
    btVector3 nearest = nearestOnBox(box, tb, center);
    btScalar reach = r + slack;
    if ((center - nearest).length2() > reach * reach) return std::nullopt;
    return ShapeContact{nearest, unitOr(center - nearest, unitOr(center - tb.getOrigin(), kUp))};
}

// Separating axes, in a's frame: three face normals of each box and the nine
// edge crossings. The normal is the axis along which the boxes part soonest.
std::optional<ShapeContact> boxes(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                                  const btTransform& tb, btScalar slack) {
    const btMatrix3x3& basisA = ta.getBasis();
    btMatrix3x3 r = basisA.transposeTimes(tb.getBasis());  // b's axes as columns, in a's frame
    btMatrix3x3 absR = r.absolute();
    btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
    btVector3 t = basisA.transpose() * (tb.getOrigin() - ta.getOrigin());  // b's centre in a's frame
    btScalar widest = -BT_LARGE_FLOAT;
    btVector3 axisInA(0, 1, 0);
    // gap along an axis of length `length` (not unit for the crossings)
    auto separated = [&](btScalar along, btScalar reach, btScalar length, const btVector3& axis) {
        btScalar gap = (std::abs(along) - reach) / length;
        if (gap > widest) {
            widest = gap;
            axisInA = along > 0 ? -axis / length : axis / length;  // from b towards a
        }
        return gap > slack;
    };
    for (int i = 0; i < 3; ++i) {
        btScalar reach = ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        btVector3 axis(i == 0, i == 1, i == 2);
        if (separated(t[i], reach, 1, axis)) return std::nullopt;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar reach = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j];
        btVector3 axis(r[0][j], r[1][j], r[2][j]);
        if (separated(t.dot(axis), reach, 1, axis)) return std::nullopt;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar length2 = 1 - r[i][j] * r[i][j];
            if (length2 < btScalar(1e-6)) continue;  // parallel edges: a face axis already covers them
            // a's axis i crossed with b's axis j, in a's frame
            btVector3 axis = btVector3(i == 0, i == 1, i == 2).cross(btVector3(r[0][j], r[1][j], r[2][j]));
            btScalar reach = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j] + eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (separated(t.dot(axis), reach, std::sqrt(length2), axis)) return std::nullopt;
        }
    }
    return ShapeContact{nearestOnBox(b, tb, ta.getOrigin()), basisA * axisInA};
}

}  // namespace

std::optional<ShapeContact> shapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                        const btTransform& tb, btScalar slack) {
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
