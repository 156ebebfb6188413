#pragma once
// Behaviour components: the hooks the engine calls, and the calls they make back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/GameObject.h"
#include "core/Sequence.h"

namespace core {

class Collider;
struct ComponentGroup;
struct Contact;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }
    bool compareTag(const std::string& t) const { return owner_->compareTag(t); }

    bool enabled() const { return enabled_; }
    // Runs Enabled/Disabled when the object is active in a running scene.
    void setEnabled(bool e);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    // The registered type (dotted scene name); null for unregistered helpers.
    const TypeInfo* typeInfo() const;
    std::string typeName() const;

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }

    // Hooks. Pointer hooks concern a press on this object's collider.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStarted() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroyed() {}
    virtual void onTriggerEntered(Collider&) {}
    virtual void onCollisionBegan(const Contact&) {}
    virtual void onCollisionEnded(const Contact&) {}
    virtual void onPointerPressed() {}
    virtual void onPointerDragged() {}
    virtual void onPointerReleased() {}

    // The hooks the frame loop calls over and over; a component is only
    // visited for those its type overrides.
    enum LoopHook : unsigned {
        kStartedHook = 1,
        kFrameHook = 2,
        kLateFrameHook = 4,
        kPhysicsStepHook = 8,
        kAllLoopHooks = 15,
    };
    template <class T>
    static constexpr unsigned loopHooksOf();
    // Where each per-frame hook list holds a component.
    enum LoopSlot : unsigned { kFrameSlot, kLateFrameSlot, kPhysicsStepSlot, kLoopSlotCount };
    static constexpr std::uint32_t kNotListed = UINT32_MAX;

protected:
    // Runs the sequence (its first step has already run) until it ends or
    // this object is deactivated or destroyed. `name` labels error lines.
    void startSequence(Sequence sequence, const char* name = "sequence");
    // Calls one of this component's registered operations by name after
    // `seconds` of game time.
    void callLater(const std::string& method, float seconds);

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    friend class Registry;
    friend class ComponentIndex;
    friend class HookList;
    GameObject* owner_ = nullptr;
    ComponentGroup* indexGroup_ = nullptr;  // while the engine's search index holds it
    std::size_t indexSlot_ = 0;
    mutable const TypeInfo* type_ = nullptr;
    std::uint32_t loopSlots_[kLoopSlotCount] = {kNotListed, kNotListed, kNotListed};
    unsigned loopHooks_ = kAllLoopHooks;  // all, unless the type is known when created
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookDelivered_ = false;  // Enabled ran without a matching Disabled
};

// A hook counts as overridden unless `&T::hook` plainly names Component's own
// (an override the check cannot see, such as a private one, counts as one).
template <class T>
constexpr unsigned Component::loopHooksOf() {
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if (!requires { requires std::is_same_v<decltype(&T::onStarted), Hook>; }) hooks |= kStartedHook;
    if (!requires { requires std::is_same_v<decltype(&T::onFrame), Hook>; }) hooks |= kFrameHook;
    if (!requires { requires std::is_same_v<decltype(&T::onLateFrame), Hook>; }) hooks |= kLateFrameHook;
    if (!requires { requires std::is_same_v<decltype(&T::onPhysicsStep), Hook>; }) hooks |= kPhysicsStepHook;
    return hooks;
}

}  // namespace core
