/*
 * Passes a component's changes and requests on to the engine and looks up its registered type.
 * setEnabled() goes to the engine its object is attached to, while sequences and delayed calls go
 * to the current engine, which must exist.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

const Component::LoopType Component::kUnknownLoopType = {
    kAllLoopHooks,
    {&runLoopHooks<Component, kFrameSlot>, &runLoopHooks<Component, kLateFrameSlot>,
     &runLoopHooks<Component, kPhysicsStepSlot>}};

void Component::loopHookFailed(Engine& engine, const Component& c, LoopSlot slot, const char* what) {
    static constexpr const char* kHookNames[] = {"onFrame", "onLateFrame", "onPhysicsStep"};
    engine.reportHookError(c, kHookNames[slot], what);
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Without an engine only the flag changes; Engine::createAndEnable() reads it once the object
    // has been attached.
    if (owner_ && owner_->engine() && alive()) owner_->engine()->componentEnabledChanged(*this);
}

const TypeInfo* Component::typeInfo() const {
    // The lookup goes by the dynamic type and is kept once found. A failed one is repeated on the
    // next call.
    if (!type_) type_ = Registry::instance().find(std::type_index(typeid(*this)));
    return type_;
}

std::string Component::typeName() const {
    auto* t = typeInfo();
    return t ? t->name : std::string(typeid(*this).name());
}

void Component::startSequence(Sequence sequence, const char* name) {
    // The engine owns the handle from here on, and destroys it even when it turns the sequence
    // down.
    Engine::current().registerSequence(*this, sequence.release(), name);
}

void Component::callLater(const std::string& method, float seconds) {
    Engine::current().registerDelayedCall(*this, method, seconds);
}

}  // namespace core
