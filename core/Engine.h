#pragma once
// The engine: the frame loop, the running scene and everything game code asks of it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/ComponentIndex.h"
#include "core/GameObject.h"
#include "core/HookList.h"
#include "core/Input.h"
#include "core/Random.h"
#include "core/TimeScale.h"

namespace core {

struct TypeInfo;
class SceneLoader;
class Settings;

// A part of the engine with its own step in the frame (physics, tweens, UI,
// audio, the ad SDK...). The engine owns it; game code reaches it through
// Engine::service<T>().
class Subsystem {
public:
    virtual ~Subsystem() = default;

protected:
    // The frame loop's steps, called by the engine alone.
    friend class Engine;
    // Before Started and Frame hooks: input routing, SDK events.
    virtual void beginFrame() {}
    // One fixed step, after the PhysicsStep hooks.
    virtual void fixedStep(float /*dt*/) {}
    // After the Frame hooks: tweens, animators.
    virtual void update() {}
    // After LateFrame and destruction, before the next frame.
    virtual void endFrame() {}
    // The object (and its subtree) or component is going away now.
    virtual void objectDestroyed(GameObject&) {}
    virtual void componentDestroyed(Component&) {}
    // The scene was replaced (kept objects stay).
    virtual void sceneChanged() {}
};

struct Time {
    float frame = 0;  // scaled seconds of the current frame
    float unscaledFrame = 0;
    double game = 0;  // scaled seconds since start
    double unscaled = 0;
    float scale = 1;
    long long frameCount = 0;
    static constexpr float kFixedStep = 0.02f;
};

class Engine {
public:
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code talks to; the newest living one.
    static Engine& current() {
        if (!current_) [[unlikely]]
            throwNoEngine();
        return *current_;
    }
    static bool exists();

    // ---- services
    Settings& settings() { return *settings_; }
    Random& random() { return random_; }
    // Loading and unloading belong to scene loads (assetLibrary()).
    const AssetLibrary& assets() const { return assets_; }
    Input& input() { return input_; }
    bool developerMode() const { return developerMode_; }

    template <class S>
    S& service() {
        auto it = services_.find(typeid(S));
        if (it == services_.end()) throwMissingService(typeid(S).name());
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* findService() {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }
    // ---- time
    const Time& time() const { return time_; }
    float frameTime() const { return time_.frame; }
    double gameTime() const { return time_.game; }
    // The effective scale: the product of every reason's hold.
    float timeScale() const { return time_.scale; }
    // The running game's own factor (its slow motion, stops and restores);
    // the scene's next change drops it.
    void setTimeScale(float s) { holdTime(TimeHold::Game, s); }
    void holdTime(TimeHold reason, float factor);
    void releaseTime(TimeHold reason) { holdTime(reason, 1); }
    void setAudioVolume(float v) { audioVolume_ = v; }

    // ---- objects
    GameObject& createObject(const std::string& name, Transform* parent = nullptr);
    // A copy of `original` (a template prototype or a scene object) with
    // references inside it mapped onto the copy; its Created and Enabled hooks
    // run now. Keeps the original's local placement under `parent`.
    GameObject& clone(const GameObject& original, Transform* parent = nullptr);
    // At a world position and rotation.
    GameObject& clone(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // At the end of this frame, or after `delay` seconds of game time; the
    // first request that comes due destroys.
    void destroy(GameObject& obj, float delay = 0);
    void destroy(Component& c, float delay = 0);
    // Now: hooks run and the object leaves the scene; memory goes at frame end.
    void destroyImmediate(GameObject& obj);
    void destroyImmediate(Component& c);
    void keepAcrossLoads(GameObject& obj);

    // ---- searches: active objects only (disabled components still found), kept ones included
    // In scene order: roots in order, each object before its children, an
    // object's components in order.
    template <class T>
    T* findFirst() {
        Component* first = nullptr;
        for (const ComponentGroup* g : index_.groupsOf(ComponentIndex::searchId<T>(), &ComponentIndex::isA<T>))
            for (Component* c : g->members)
                if (searchable(*c) && (!first || precedes(*c, *first))) first = c;
        return first ? dynamic_cast<T*>(first) : nullptr;
    }
    template <class T>
    std::vector<T*> findAll() {
        std::vector<Component*> found;
        for (const ComponentGroup* g : index_.groupsOf(ComponentIndex::searchId<T>(), &ComponentIndex::isA<T>))
            for (Component* c : g->members)
                if (searchable(*c)) found.push_back(c);
        sortInSceneOrder(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    Component* findFirst(const TypeInfo& type);
    GameObject* findWithTag(const std::string& tag);
    std::vector<GameObject*> findAllWithTag(const std::string& tag);
    // By path of names from a root ("A/B/C"), active or not.
    GameObject* findPath(const std::string& path);

    // ---- scenes (the build list and files are the SceneLoader's)
    // Happens at the end of the current frame.
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    int activeSceneIndex() const { return activeSceneIndex_; }
    const std::string& activeSceneName() const { return activeSceneName_; }
    void setSky(std::shared_ptr<SkyMaterial> s) { sky_ = std::move(s); }

protected:
    // ---- what runs the engine: a front end, a test or a benchmark, through
    // EngineHost (core/EngineHost.h), which games do not include
    Engine();
    bool headless() const { return headless_; }
    float audioVolume() const { return audioVolume_; }
    // Visits active objects depth first until `visit` returns false.
    void visitActive(const std::function<bool(GameObject&)>& visit);
    // Roots in order: the scene's, then the kept ones.
    std::vector<GameObject*> roots() const;
    // Whether `a` comes before `b` in scene order (both in the running scene).
    bool precedes(const Component& a, const Component& b) const;
    // The running scene's sky, as its file names it and as drawn.
    const std::string& skyAsset() const { return skyAsset_; }
    std::shared_ptr<SkyMaterial> sky() const { return sky_; }
    void setSettings(std::unique_ptr<Settings> s);
    AssetLibrary& assetLibrary() { return assets_; }
    void setHeadless(bool h) { headless_ = h; }
    void setDeveloperMode(bool d) { developerMode_ = d; }
    SceneLoader& scenes() { return *loader_; }
    // Replaces any subsystem of the same type.
    template <class S>
    S& addService(std::unique_ptr<S> s) {
        S& ref = *s;
        removeService(typeid(S));
        services_[typeid(S)] = s.get();
        subsystems_.push_back(std::move(s));
        return ref;
    }
    // Runs one frame of `unscaledSeconds`.
    void runFrame(float unscaledSeconds);
    // The file the running scene came from (a scenario's recording names it).
    const std::string& activeSceneFile() const { return activeSceneFile_; }
    // Calls a hook with the engine's guard: a throw becomes one error line
    // naming the component type and the hook.
    template <class F>
    void guarded(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportHookError(c, hook, e.what());
        } catch (...) {
            reportHookError(c, hook, "unknown error");
        }
    }
    void reportHookError(const Component& c, const char* hook, const std::string& what);

private:
    // ---- the engine's own operations: the parts below call them (the scene
    // loader, objects and components telling what changed, the subsystems that
    // install themselves, run hooks with the guard or walk the scene); games
    // cannot.
    friend class AudioSystem;
    friend class Camera;
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneLoader;
    friend class Physics;
    friend class PointerRouting;
    friend class Tweens;
    friend class UIButton;
    friend class UISystem;
    // Replaces the scene with already-built objects (hooks not yet run).
    void replaceScene(std::vector<std::unique_ptr<GameObject>> roots, int buildIndex, std::string name,
                      std::shared_ptr<SkyMaterial> sky, std::string file);
    // A deep copy outside any scene, references inside it mapped onto the copy.
    static std::unique_ptr<GameObject> copyDetached(const GameObject& original);
    // Adds a built root object to the running scene and runs its hooks.
    GameObject& adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr);
    void registerSequence(Component& owner, Sequence::Handle h, const char* name);
    void registerDelayedCall(Component& owner, std::string method, float seconds);
    void componentAttached(Component& c);
    // Root bookkeeping for re-parenting.
    std::unique_ptr<GameObject> releaseRoot(GameObject* root);
    void addRoot(std::unique_ptr<GameObject> root);
    // Placement changes, for the physics world: while watched, each object
    // whose transform changed is listed once until the watcher takes the list.
    void watchTransformChanges(bool watch);
    void transformChanged(Transform& t);
    // Calls `f` on each object changed since the last call (still alive) and clears the list.
    template <class F>
    void takeChangedObjects(F&& f) {
        for (std::size_t i = 0; i < changedObjects_.size(); ++i)
            if (GameObject* o = changedObjects_[i].getOrNull()) {
                o->transform().changeNoted_ = false;
                f(*o);
            }
        changedObjects_.clear();
    }
    // Enable/disable hooks for a subtree whose activeInHierarchy changed.
    void activationChanged(GameObject& obj, bool nowActive);
    void componentEnabledChanged(Component& c);

    struct SequenceEntry {
        Ref<Component> owner;
        Sequence::Handle handle;
        const char* name;
    };
    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        double due;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    [[noreturn]] static void throwMissingService(const char* name);
    [[noreturn]] static void throwNoEngine();
    static bool searchable(const Component& c) { return c.alive() && c.gameObject().activeInHierarchy(); }
    void sortInSceneOrder(std::vector<Component*>& components) const;
    bool rootPrecedes(const GameObject* a, const GameObject* b) const;
    void removeService(std::type_index t);
    void runStarts();
    void runFixedSteps();
    void runSequences();
    void runDelayedCalls();
    void endOfFrame();
    void processDestroys();
    void performSceneLoad();
    void deliverEnable(Component& c, bool enable);
    void createAndEnable(GameObject& obj);
    void destroyTree(GameObject& obj);
    void destroyComponentNow(Component& c);
    void compactComponents();
    void enlist(Component& c);
    // The hook lists' copy of whether the loop calls the component's
    // per-frame hooks now, updated wherever one of its parts changes.
    void refreshLoopState(const Component& c);
    void refreshLoopStates(const GameObject& subtree);
    void freeGraveyard();
    void attachToEngine(GameObject& obj);
    static std::unique_ptr<GameObject> copyTree(const GameObject& src, CloneMap& map);
    static void copyComponents(const GameObject& src, const CloneMap& map);
    // A fresh copy of `original`, or a destroyed clone of the same template filled in again.
    std::unique_ptr<GameObject> makeCopy(const GameObject& original);
    static void refillTree(const GameObject& src, GameObject& dst, CloneMap& map);
    static void refillComponents(const GameObject& src, const CloneMap& map);
    void recycle(std::unique_ptr<GameObject> obj);
    bool inFrame_ = false;

    static Engine* current_;
    Engine* previous_ = nullptr;

    Time time_;
    TimeScale timeScale_;
    double fixedAccumulator_ = 0;
    float audioVolume_ = 1;
    bool headless_ = true;
    bool developerMode_ = false;

    std::unique_ptr<Settings> settings_;
    Random random_;
    AssetLibrary assets_;
    Input input_;
    std::unique_ptr<SceneLoader> loader_;

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> keptRoots_;
    // Each in creation order: live components not yet started, and those
    // whose type overrides each per-frame hook.
    std::vector<Component*> waitingToStart_;
    HookList frameHooks_{Component::kFrameSlot};
    HookList lateFrameHooks_{Component::kLateFrameSlot};
    HookList physicsStepHooks_{Component::kPhysicsStepSlot};
    ComponentIndex index_;  // every live component, by type
    bool componentsDirty_ = false;
    bool watchTransforms_ = false;
    std::vector<Ref<GameObject>> changedObjects_;
    std::vector<SequenceEntry> sequences_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> dueDestroys_;  // the ones being carried out
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    CloneMap cloneMap_;  // reused by each clone
    // Destroyed clones waiting to be reused, by the template they were cloned from.
    std::unordered_map<const GameObject*, std::vector<std::unique_ptr<GameObject>>> recycled_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    int activeSceneIndex_ = -1;
    std::string activeSceneName_;
    std::string activeSceneFile_;
    std::string skyAsset_;
    std::shared_ptr<SkyMaterial> sky_;
    bool loadRequested_ = false;
    int requestedIndex_ = -1;
    std::string requestedName_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> services_;
};

// Shorthands for game code.
inline Engine& engine() { return Engine::current(); }
inline float frameTime() { return Engine::current().frameTime(); }
inline Input& input() { return Engine::current().input(); }

}  // namespace core
