#pragma once
// Behaviour components: the hooks the engine calls, and the calls they make back.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "core/GameObject.h"
#include "core/Sequence.h"

namespace core {

class Collider;
struct ComponentGroup;
struct Contact;
class Engine;
struct HookEntry;
struct TypeInfo;

// Calls the hooks of the hook-list entries (core/HookList.h) from `begin` up
// to `end`, all of one type, of the `count` entries in the list.
using HookRunner = void (*)(Engine&, const HookEntry* entries, std::size_t begin, std::size_t end, std::size_t count);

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
    // What the frame loop knows of a concrete type: the hooks it overrides,
    // and for each hook list what calls its entries of that type.
    struct LoopType {
        unsigned hooks;
        HookRunner runners[kLoopSlotCount];
    };

protected:
    // Runs the sequence (its first step has already run) until it ends or
    // this object is deactivated or destroyed. `name` labels error lines.
    void startSequence(Sequence sequence, const char* name = "sequence");
    // Calls one of this component's registered operations by name after
    // `seconds` of game time.
    void callLater(const std::string& method, float seconds);

private:
    // For a component made as exactly a T.
    template <class T>
    static const LoopType* loopTypeOf();
    // Calls hook `slot` of entries made as a T: a direct call the compiler can
    // inline, where the type's override is public, in place of a virtual one
    // per hook. Each call has the engine's guard.
    template <class T, LoopSlot slot>
    static void runLoopHooks(Engine& engine, const HookEntry* entries, std::size_t begin, std::size_t end,
                             std::size_t count);
    template <class T, LoopSlot slot>
    static void callLoopHook(T& c);
    template <class T, LoopSlot slot>
    static constexpr HookRunner runnerOf();
    // The engine's guard around a hook that threw.
    static void loopHookFailed(Engine& engine, const Component& c, LoopSlot slot, const char* what);
    // Whether the loop calls its per-frame hooks now.
    bool loopRunnable() const { return started_ && alive() && isActiveAndEnabled(); }
    // A type not known when made: every hook, called through the virtual table.
    static const LoopType kUnknownLoopType;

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
    const LoopType* loopType_ = &kUnknownLoopType;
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

// One entry of a per-frame hook list: the component, and whether the loop
// calls it now (started, alive, enabled, object active).
struct HookEntry {
    Component* component;
    bool runnable;
};

template <class T, Component::LoopSlot slot>
void Component::callLoopHook(T& c) {
    Component& base = c;
    if constexpr (slot == kFrameSlot) {
        if constexpr (requires { c.T::onFrame(); } && !std::is_same_v<T, Component>)
            c.T::onFrame();
        else
            base.onFrame();
    } else if constexpr (slot == kLateFrameSlot) {
        if constexpr (requires { c.T::onLateFrame(); } && !std::is_same_v<T, Component>)
            c.T::onLateFrame();
        else
            base.onLateFrame();
    } else {
        if constexpr (requires { c.T::onPhysicsStep(); } && !std::is_same_v<T, Component>)
            c.T::onPhysicsStep();
        else
            base.onPhysicsStep();
    }
}

template <class T, Component::LoopSlot slot>
void Component::runLoopHooks(Engine& engine, const HookEntry* entries, std::size_t begin, std::size_t end,
                             std::size_t count) {
    auto call = [&](std::size_t i) {
        Component* c = entries[i].component;
        // The copy must say what the component's own state says.
        assert(entries[i].runnable == c->loopRunnable());
        if (!entries[i].runnable) return;
        try {
            callLoopHook<T, slot>(static_cast<T&>(*c));
        } catch (const std::exception& e) {
            loopHookFailed(engine, *c, slot, e.what());
        } catch (...) {
            loopHookFailed(engine, *c, slot, "unknown error");
        }
    };
    // Each hook waits on its component and then on its object's placement:
    // ask for those of the hooks a little ahead now, the component first.
    constexpr std::size_t kAhead = 16;
    std::size_t i = begin;
    for (std::size_t prefetched = count > kAhead ? std::min(end, count - kAhead) : 0; i < prefetched; ++i) {
        __builtin_prefetch(entries[i + kAhead].component);
        __builtin_prefetch(&entries[i + kAhead / 2].component->transform());
        call(i);
    }
    for (; i < end; ++i) call(i);
}

template <class T, Component::LoopSlot slot>
constexpr HookRunner Component::runnerOf() {
    constexpr unsigned hook[] = {kFrameHook, kLateFrameHook, kPhysicsStepHook};
    if constexpr ((loopHooksOf<T>() & hook[slot]) != 0)
        return &runLoopHooks<T, slot>;
    else
        return nullptr;
}

template <class T>
const Component::LoopType* Component::loopTypeOf() {
    static constexpr LoopType type{
        loopHooksOf<T>(), {runnerOf<T, kFrameSlot>(), runnerOf<T, kLateFrameSlot>(), runnerOf<T, kPhysicsStepSlot>()}};
    return &type;
}

template <class T>
void GameObject::setLoopTypeOf(Component& c) {
    c.loopType_ = Component::loopTypeOf<T>();
}

}  // namespace core
