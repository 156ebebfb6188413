#pragma once
// Scene objects.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"
#include "core/Transform.h"

namespace core {

class Component;
class GameObject;
class Engine;

// Maps template objects onto their clones while a clone is made: filled as
// the copy is built, then sealed (sorted) for lookups. Reused from clone to
// clone, so a steady stream of clones does not allocate for it.
class CloneMap {
    // The engine's alone, and the reference codecs that map onto the copy.
    friend class Engine;
    friend GameObject* mapCloned(const GameObject* original, const CloneMap& map);

    void clear() { pairs_.clear(); }
    void add(const GameObject* original, GameObject* copy) { pairs_.emplace_back(original, copy); }
    void seal();
    // The copy of `original`; null when it is not part of what was copied.
    GameObject* find(const GameObject* original) const;

    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
};

class alignas(64) GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enabling or disabling hooks of the subtree when the object is
    // part of a running scene.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& child(int index) const { return *at(children_, index); }
    GameObject* findChild(const std::string& childName) const;
    void setParent(GameObject* newParent, bool keepWorld = true);
    // "A/B" below this object.
    GameObject* findPath(const std::string& path);
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
        return out;
    }
    // Calls `visit(T&)` on each live component of type T in order, gathering
    // none (what a frame does over and over); `visit` adds or removes none.
    template <class T, class Visit>
    void forEachComponent(Visit&& visit) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) visit(*t);
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component of a registered or any default-constructible type; in a
    // running scene its Created and Enabled hooks run now.
    template <class T>
    T& addComponent() {
        auto c = std::make_unique<T>();
        T& ref = *c;
        setLoopTypeOf<T>(ref);
        attachComponent(std::move(c));
        return ref;
    }
    Component& attachComponent(std::unique_ptr<Component> c);

    // While building outside a scene: the last child, no hooks.
    void appendBuiltChild(std::unique_ptr<GameObject> child) {
        child->parent_ = this;
        child->refreshActiveInHierarchy(activeInHierarchy_);
        children_.push_back(std::move(child));
    }

    // The engine this object lives in; null for template prototypes.
    Engine* engine() const { return engine_; }

private:
    bool isPrototype() const { return engine_ == nullptr; }
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    friend class Physics;
    void refreshActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    // In core/Component.h, where Component is complete.
    template <class T>
    static void setLoopTypeOf(Component& c);

    // First, and the object on a cache line of its own: the frame loop reads
    // and writes the placement of every moving object.
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    bool destroyRequested_ = false;
    // The template this object was cloned from, when the clone may be reused
    // for a later clone of it once destroyed.
    const GameObject* recyclableCloneOf_ = nullptr;
    int collidersInWorld_ =
        0;  // this object's colliders the physics world holds  // this object's colliders the physics world holds
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Here, where the object's engine is known.
inline void Transform::changed() {
    if (!changeNoted_ && owner_->engine_) noteChanged();
}

}  // namespace core
