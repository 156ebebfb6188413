/*
 * Keeps the scene's object tree: every object owns its children, while a root in a running scene
 * is owned by the engine, so re-parenting passes ownership between those two. A transform stores
 * only its placement relative to the parent, and world values are worked out by walking up the
 * parents on each call. Activity is stored instead, and must be refreshed down the subtree after a
 * change. Objects with an engine report changed placement, activation and new components to it;
 * prototypes report nothing.
 */
#include "core/GameObject.h"

#include <algorithm>

#include "core/Component.h"
#include "core/Engine.h"

namespace core {

LifeToken* Transform::lifeToken() const { return owner_->lifeToken(); }

// Must run after the last add and before the first find, whose binary search needs the pairs
// ordered by original.
void CloneMap::seal() { std::sort(pairs_.begin(), pairs_.end()); }

GameObject* CloneMap::find(const GameObject* original) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                               [](const auto& pair, const GameObject* key) { return pair.first < key; });
    return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

// Reads engine_ unchecked, because changed() calls this only for an object that has an engine.
void Transform::noteChanged() { owner_->engine_->transformChanged(*this); }

// Scale applies first, then rotation, then translation, and the parent's matrix last.
Mat4 Transform::localToWorld() const {
    Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    if (owner_->parent_) return owner_->parent_->transform_.localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (!owner_->parent_) return localPosition_;
    return owner_->parent_->transform_.transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    if (!owner_->parent_) return localRotation_;
    return glm::normalize(owner_->parent_->transform_.rotation() * localRotation_);
}

// Multiplies per axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports 2 on x, though its x axis lies along the parent's unscaled y.
Vec3 Transform::lossyScale() const {
    if (!owner_->parent_) return localScale_;
    return owner_->parent_->transform_.lossyScale() * localScale_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = owner_->parent_ ? owner_->parent_->transform_.inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(Quat world) {
    world = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ =
        owner_->parent_ ? glm::normalize(glm::inverse(owner_->parent_->transform_.rotation()) * world) : world;
    changed();
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }
int Transform::childCount() const { return owner_->childCount(); }
Transform& Transform::child(int index) const { return owner_->child(index).transform_; }
Transform* Transform::find(const std::string& childName) const {
    auto* c = owner_->findChild(childName);
    return c ? &c->transform_ : nullptr;
}
void Transform::setParent(Transform* newParent, bool keepWorld) {
    owner_->setParent(newParent ? &newParent->gameObject() : nullptr, keepWorld);
}

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components may look at their object while they go.
    components_.clear();
    // Children go while this object's name and transform still exist, since members are destroyed
    // only after this body.
    children_.clear();
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Hooks depend on the effective state, not the flag: under an inactive parent it stays false
    // both before and after, so activeSelf_ changes and no hook runs. The whole subtree is
    // refreshed before the engine hears of it.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (engine_ && alive() && was != activeInHierarchy_) engine_->activationChanged(*this, activeInHierarchy_);
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

// Backtracks among children of the same name: for "A/B", a first A without a B is passed over for
// a later A that has one. A trailing slash is harmless, as "A/" ends at A, but a leading one asks
// for a child with an empty name.
static GameObject* findPathFrom(GameObject& from, const std::string& path, std::size_t pos) {
    if (pos >= path.size()) return &from;
    auto slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    std::size_t next = slash == std::string::npos ? path.size() : slash + 1;
    if (part == ".") return findPathFrom(from, path, next);
    for (auto& c : from.children())
        if (c->name() == part)
            if (auto* hit = findPathFrom(*c, path, next)) return hit;
    return nullptr;
}

GameObject* GameObject::findPath(const std::string& path) {
    if (path.empty() || path == ".") return this;
    return findPathFrom(*this, path, 0);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// The caller takes ownership, and must itself refresh activity and placement. Null, with nothing
// changed, when `child` is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == child) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) {
        if (!newParent) return;
        // Same parent: becomes the last child, like any re-parenting.
        auto owned = parent_->detachChild(this);
        owned->parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        return;
    }
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) return;  // cannot become its own descendant

    // Read before detaching, since these are computed through the old parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> owned;
    if (parent_) {
        owned = parent_->detachChild(this);
    } else if (engine_) {
        owned = engine_->releaseRoot(this);
    }
    if (!owned) return;  // a prototype root has no owner to give it up

    bool was = activeInHierarchy_;
    parent_ = newParent;
    GameObject* raw = owned.get();
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else if (engine_) {
        engine_->addRoot(std::move(owned));
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3. A parent scale of 0 cannot be
        // divided out, so the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)};
    }
    transform_.changed();  // a new chain of parents places it anew
    raw->refreshActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    if (engine_ && was != activeInHierarchy_) engine_->activationChanged(*this, activeInHierarchy_);
}

Component& GameObject::attachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Owner and list entry are set before the engine is told, so hooks run from there find the
    // component in place.
    c->owner_ = this;
    components_.push_back(std::move(c));
    if (engine_) engine_->componentAttached(ref);
    return ref;
}

}  // namespace core
