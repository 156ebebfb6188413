#pragma once
// An object's placement: local position, rotation and scale under its parent,
// and the world placement they make. core/GameObject.h completes it.
#include <string>

#include "core/Math.h"
#include "core/Ref.h"

namespace core {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = quatFromEuler(degrees);
        changed();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    // Lossy for skewed hierarchies, like any engine's: product of the chain's scales.
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
    Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Moves along the object's own axes.
    void translate(Vec3 localDelta) {
        localPosition_ += localRotation_ * localDelta;
        changed();
    }
    // Rotates about the object's own axes by Euler degrees.
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }

    Transform* parent() const;
    int childCount() const;
    // Bounds-checked.
    Transform& child(int index) const;
    Transform* find(const std::string& childName) const;
    // Keeps world position, rotation and scale; becomes the parent's last child.
    // Null makes it a root object.
    void setParent(Transform* newParent, bool keepWorld = true);

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    friend class Ref;
    // A handle to a transform lives and dies with its object.
    LifeToken* lifeToken() const;
    // Tells the engine, once until it has heard, that this placement changed.
    inline void changed();
    void noteChanged();
    GameObject* owner_;
    bool changeNoted_ = false;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace core
