#pragma once
// The engine's operations for its own parts: the scene loader, subsystems,
// objects and components telling it what changed, and whatever runs hooks on
// its behalf. Games never include this; the layer test refuses it outside core.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Engine.h"

namespace core {

class EngineInternals {
public:
    // For subsystems that install themselves on first use.
    template <class S>
    static S& addService(Engine& e, std::unique_ptr<S> s) {
        return e.addService(std::move(s));
    }
    // Replaces the scene with already-built objects (hooks not yet run).
    static void replaceScene(Engine& e, std::vector<std::unique_ptr<GameObject>> roots, int buildIndex,
                             std::string name, std::shared_ptr<SkyMaterial> sky, std::string file) {
        e.replaceScene(std::move(roots), buildIndex, std::move(name), std::move(sky), std::move(file));
    }
    static const std::string& activeSceneFile(const Engine& e) { return e.activeSceneFile(); }
    static AssetLibrary& assetLibrary(Engine& e) { return e.assetLibrary(); }
    // A deep copy outside any scene, references inside it mapped onto the copy.
    static std::unique_ptr<GameObject> copyDetached(const GameObject& original) {
        return Engine::copyDetached(original);
    }
    // Calls a hook with the engine's guard: a throw becomes one error line
    // naming the component type and the hook.
    template <class F>
    static void guarded(Engine& e, Component& c, const char* hook, F&& f) {
        e.guarded(c, hook, std::forward<F>(f));
    }
    static void registerSequence(Engine& e, Component& owner, Sequence::Handle h, const char* name) {
        e.registerSequence(owner, h, name);
    }
    static void registerDelayedCall(Engine& e, Component& owner, std::string method, float seconds) {
        e.registerDelayedCall(owner, std::move(method), seconds);
    }
    static void componentAttached(Engine& e, Component& c) { e.componentAttached(c); }
    // Root bookkeeping for re-parenting.
    static std::unique_ptr<GameObject> releaseRoot(Engine& e, GameObject* root) { return e.releaseRoot(root); }
    static void addRoot(Engine& e, std::unique_ptr<GameObject> root) { e.addRoot(std::move(root)); }
    // Placement changes, for the physics world (see Engine::takeChangedObjects).
    static void watchTransformChanges(Engine& e, bool watch) { e.watchTransformChanges(watch); }
    static void transformChanged(Engine& e, Transform& t) { e.transformChanged(t); }
    template <class F>
    static void takeChangedObjects(Engine& e, F&& f) {
        e.takeChangedObjects(std::forward<F>(f));
    }
    // Enable/disable hooks for a subtree whose activeInHierarchy changed.
    static void activationChanged(Engine& e, GameObject& obj, bool nowActive) { e.activationChanged(obj, nowActive); }
    static void componentEnabledChanged(Engine& e, Component& c) { e.componentEnabledChanged(c); }
};

}  // namespace core
