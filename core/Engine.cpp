/*
 * Runs the scene: it owns the object trees and subsystems, drives each frame in a fixed order, and
 * takes components through creation, enabling, start and destruction. Objects enter through
 * adopt() or replaceScene(), which list their components for searches and loop hooks before the
 * first hook runs. Destroyed objects are marked dead and unlinked, but their memory stays in a
 * graveyard until the frame ends, or until a scene change made between frames is done, so that
 * hooks still running can return. Because hooks may add, disable or destroy things, many loops go
 * by index and check the state again after a call.
 */
#include "core/Engine.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Registry.h"
#include "core/SceneLoader.h"
#include "core/Settings.h"

namespace core {

Engine* Engine::current_ = nullptr;

namespace {
// Waits compare against accumulated frame times; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-6;
// Limits the work of one very long frame. Time beyond the limit stays in the accumulator for later
// frames.
constexpr int kMaxFixedStepsPerFrame = 5000;
}  // namespace

Engine::Engine() : settings_(std::make_unique<Settings>()), loader_(std::make_unique<SceneLoader>(*this)) {
    // Engines can nest: the newest becomes the current one, and the destructor brings back the one
    // before it.
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    // Tear the scene down while services still exist, without running hooks.
    for (auto& e : sequences_)
        if (e.handle) e.handle.destroy();
    sequences_.clear();
    sceneRoots_.clear();
    keptRoots_.clear();
    objectGraveyard_.clear();
    recycled_.clear();
    componentGraveyard_.clear();
    subsystems_.clear();
    // An engine that is not the current one leaves current_ as it is.
    if (current_ == this) current_ = previous_;
}

void Engine::setSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }

void Engine::throwNoEngine() { throw std::logic_error("no engine is running"); }

bool Engine::exists() { return current_ != nullptr; }

void Engine::throwMissingService(const char* name) {
    throw MissingReference(std::string("missing reference: engine service ") + name);
}

void Engine::removeService(std::type_index t) {
    auto it = services_.find(t);
    if (it == services_.end()) return;
    Subsystem* old = it->second;
    // The entry leaves the lookup first, so the service can no longer be found while its
    // destructor runs.
    services_.erase(it);
    std::erase_if(subsystems_, [old](const std::unique_ptr<Subsystem>& s) { return s.get() == old; });
}

// ---- frame loop --------------------------------------------------------------

void Engine::runFrame(float unscaledSeconds) {
    inFrame_ = true;
    // A negative frame time counts as zero, so the unscaled clock does not run backwards.
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    time_.unscaledFrame = unscaledSeconds;
    time_.frame = unscaledSeconds * time_.scale;
    time_.game += time_.frame;
    time_.unscaled += unscaledSeconds;
    ++time_.frameCount;

    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->beginFrame();
    // Starts come before the physics steps and frame hooks, so a component that becomes ready
    // before the frame has its onStarted ahead of its first loop hook.
    runStarts();
    runFixedSteps();

    frameHooks_.run(*this);
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->update();
    runDelayedCalls();
    runSequences();
    // Late hooks run after updates, delayed calls and sequences, so they see what those moved in
    // this frame.
    lateFrameHooks_.run(*this);
    endOfFrame();
}

void Engine::runStarts() {
    // The count is taken once: a component added by an onStarted hook waits for the next frame.
    std::size_t n = waitingToStart_.size();
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = waitingToStart_[i];
        // Components that are inactive or disabled stay in the list and are tried again each
        // frame, until they start or die.
        if (!c->started_ && c->created_ && c->alive() && c->isActiveAndEnabled()) {
            // Set before the hook, so that onStarted is not called twice, and followed by a
            // refresh because the loop lists keep their own copy of the runnable state.
            c->started_ = true;
            refreshLoopState(*c);
            any = true;
            guarded(*c, "onStarted", [c] { c->onStarted(); });
        }
    }
    if (any) std::erase_if(waitingToStart_, [](Component* c) { return c->started_; });
}

void Engine::runFixedSteps() {
    // Frame time is saved up and spent in whole steps: with 2.5 steps' worth saved, two steps run
    // and half a step is carried to the next frame.
    fixedAccumulator_ += time_.frame;
    float frame = time_.frame;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= Time::kFixedStep && steps++ < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedStep;
        time_.frame = Time::kFixedStep;  // hooks in a fixed step see the step as their frame time
        physicsStepHooks_.run(*this);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->fixedStep(Time::kFixedStep);
    }
    // The tolerance lets a step run slightly early, which can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    // The frame's own time must be back before onFrame and the subsystem updates read it.
    time_.frame = frame;
}

void Engine::runDelayedCalls() {
    // A call that asks for another adds it past this count, so it waits for the next frame even
    // with no delay. An empty method name marks a finished entry, and erasing waits until after
    // the loop so that indexes hold.
    std::size_t n = delayedCalls_.size();
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        auto& d = delayedCalls_[i];
        if (d.method.empty()) continue;
        // A destroyed owner drops the call. An inactive one does not: unlike a sequence, its call
        // still goes to the registry.
        if (!d.owner) {
            d.method.clear();
            any = true;
            continue;
        }
        if (time_.game + kTimeEpsilon < d.due) continue;
        Component* c = d.owner.get();
        // The name is taken out before the call, since the call may append to delayedCalls_ and
        // move the entry that `d` refers to.
        std::string method = std::move(d.method);
        // A moved-from string need not be empty, and emptiness is what marks the entry as
        // finished.
        d.method.clear();
        any = true;
        guarded(*c, method.c_str(), [&] { Registry::call(*c, method); });
    }
    if (any) std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.method.empty(); });
}

void Engine::runSequences() {
    std::size_t n = sequences_.size();
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        // Entries may be appended while we resume; index rather than hold a reference.
        Sequence::Handle h = sequences_[i].handle;
        if (!h) continue;
        Component* owner = sequences_[i].owner.getOrNull();
        // Deactivation ends a sequence for good; activating the object again does not resume it.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            h.destroy();
            sequences_[i].handle = {};
            any = true;
            continue;
        }
        // The promise lives in the coroutine's own frame, so this reference survives growth of
        // sequences_, but not h.destroy().
        auto& p = h.promise();
        // Both waits must be over: the frame number for frame waits and the game clock for timed
        // ones. Game time stands still while the time scale is 0, and so do timed waits.
        if (p.resumeAtFrame > time_.frameCount || time_.game + kTimeEpsilon < p.resumeAtTime) continue;
        h.resume();
        if (h.done()) {
            if (p.error) {
                try {
                    std::rethrow_exception(p.error);
                } catch (const std::exception& e) {
                    // The sequence may have destroyed its owner while it ran, so the reference is
                    // asked again before `owner` is used.
                    if (sequences_[i].owner) reportHookError(*owner, sequences_[i].name, e.what());
                } catch (...) {
                    if (sequences_[i].owner) reportHookError(*owner, sequences_[i].name, "unknown error");
                }
            }
            h.destroy();
            sequences_[i].handle = {};
            any = true;
        }
    }
    if (any) std::erase_if(sequences_, [](const SequenceEntry& e) { return !e.handle; });
}

void Engine::registerSequence(Component& owner, Sequence::Handle h, const char* name) {
    if (!h) return;
    // The first step ran before this call, so a sequence that never waited is already finished.
    // Its error, if it has one, is reported here, as runSequences() will not see it.
    if (h.done()) {
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                reportHookError(owner, name, e.what());
            } catch (...) {
                reportHookError(owner, name, "unknown error");
            }
        }
        h.destroy();
        return;
    }
    // A dead or inactive owner cannot run a sequence, so the handle is destroyed rather than kept
    // for later.
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return;
    }
    sequences_.push_back({Ref<Component>(owner), h, name});
}

void Engine::registerDelayedCall(Component& owner, std::string method, float seconds) {
    auto* type = owner.typeInfo();
    // The name is checked when the call is asked for, so an unknown operation is logged at once
    // and not when the delay is over.
    if (!type || !type->op(method)) {
        log::error(owner.typeName() + " has no operation \"" + method + "\" to call later");
        return;
    }
    // Zero seconds asked for in onFrame is due in the same frame; asked for in onLateFrame, it is
    // met in the next one.
    delayedCalls_.push_back({Ref<Component>(owner), std::move(method), time_.game + seconds});
}

void Engine::reportHookError(const Component& c, const char* hook, const std::string& what) {
    log::error(c.typeName() + "." + hook + " on \"" + (c.owner_ ? c.owner_->name() : std::string("?")) + "\": " + what);
}

void Engine::endOfFrame() {
    processDestroys();
    // A requested load waits until here, when the frame's hooks are done. inFrame_ is still true,
    // so replaceScene() leaves the freeing to the steps below.
    if (loadRequested_) performSceneLoad();
    input_.endFrame();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->endFrame();
    // This must come before freeGraveyard(): the start list and hook lists hold plain pointers to
    // the components about to be freed or reused.
    compactComponents();
    freeGraveyard();
    inFrame_ = false;
}

void Engine::compactComponents() {
    if (!componentsDirty_) return;
    std::erase_if(waitingToStart_, [](Component* c) { return !c->alive(); });
    for (auto* list : {&frameHooks_, &lateFrameHooks_, &physicsStepHooks_}) list->dropDead();
    componentsDirty_ = false;
}

void Engine::enlist(Component& c) {
    index_.add(c);
    // Only what has a Started or per-frame hook waits to start: nothing else reads the flag.
    unsigned hooks = c.loopType_->hooks;
    if (hooks) waitingToStart_.push_back(&c);
    // False for a component that has not started; runStarts() refreshes it later. Disabled and
    // inactive components are listed too, so enabling them changes a flag and not the list.
    bool runnable = c.loopRunnable();
    if (hooks & Component::kFrameHook) frameHooks_.add(c, runnable);
    if (hooks & Component::kLateFrameHook) lateFrameHooks_.add(c, runnable);
    if (hooks & Component::kPhysicsStepHook) physicsStepHooks_.add(c, runnable);
}

void Engine::refreshLoopState(const Component& c) {
    // The lists hold a copy of loopRunnable(). A change to the started, alive, enabled or active
    // state must be followed by this call, or the assertion in runLoopHooks() fails.
    bool runnable = c.loopRunnable();
    for (auto* list : {&frameHooks_, &lateFrameHooks_, &physicsStepHooks_}) list->setRunnable(c, runnable);
}

void Engine::refreshLoopStates(const GameObject& subtree) {
    for (auto& c : subtree.components_) refreshLoopState(*c);
    for (auto& ch : subtree.children_) refreshLoopStates(*ch);
}

void Engine::freeGraveyard() {
    // The graveyard holds the tops of destroyed trees. A clone inside a larger destroyed tree
    // shares that tree's fate and is not pooled separately.
    for (auto& obj : objectGraveyard_)
        if (obj->recyclableCloneOf_) recycle(std::move(obj));
    objectGraveyard_.clear();
    componentGraveyard_.clear();
}

// ---- objects --------------------------------------------------------------

void Engine::attachToEngine(GameObject& obj) {
    // No hook runs here, so the whole subtree can be searched before the first onCreated.
    obj.engine_ = this;
    for (auto& c : obj.components_) enlist(*c);
    for (auto& ch : obj.children_) attachToEngine(*ch);
}

void Engine::deliverEnable(Component& c, bool enable) {
    if (enable) {
        if (!c.enabled_ || c.enabledHookDelivered_ || !c.alive()) return;
        // The flag pairs the two hooks, so neither runs twice in a row. It is set before the call:
        // if onEnabled disables its own component, the nested call finds it set and delivers
        // onDisabled.
        c.enabledHookDelivered_ = true;
        guarded(c, "onEnabled", [&c] { c.onEnabled(); });
    } else {
        if (!c.enabledHookDelivered_) return;
        c.enabledHookDelivered_ = false;
        guarded(c, "onDisabled", [&c] { c.onDisabled(); });
    }
}

void Engine::createAndEnable(GameObject& obj) {
    if (!obj.activeInHierarchy_ || !obj.alive()) return;
    // Hooks may add components or children; index and re-check as we go.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (!c->alive()) continue;
        // A disabled component gets onCreated here as well, but no onEnabled. The flag keeps a
        // later activation from repeating onCreated.
        if (!c->created_) {
            c->created_ = true;
            guarded(*c, "onCreated", [c] { c->onCreated(); });
        }
        // The hook may have deactivated or destroyed the object. The components and children not
        // reached yet then wait for the next activation, if one comes.
        if (!obj.activeInHierarchy_ || !obj.alive()) return;
        deliverEnable(*c, true);
        if (!obj.activeInHierarchy_ || !obj.alive()) return;
    }
    for (std::size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject* ch = obj.children_[i].get();
        // A child switched off itself is passed over with its subtree, so its onCreated waits
        // until it is first activated.
        if (ch->activeSelf_) createAndEnable(*ch);
    }
}

void Engine::activationChanged(GameObject& obj, bool nowActive) {
    // The whole subtree's activity changed; hooks below may change it again, and refresh it themselves.
    refreshLoopStates(obj);
    if (nowActive) {
        createAndEnable(obj);
        return;
    }
    // Components hear of it before children do. A child switched off itself was inactive already,
    // so the loop below passes it over.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) deliverEnable(*obj.components_[i], false);
    for (std::size_t i = 0; i < obj.children_.size(); ++i)
        if (obj.children_[i]->activeSelf_) activationChanged(*obj.children_[i], false);
}

void Engine::componentEnabledChanged(Component& c) {
    refreshLoopState(c);
    if (!c.owner_->activeInHierarchy_) return;
    // Happens when another component's hook enables this one before createAndEnable() has reached
    // it. Setting created_ keeps that later visit from calling onCreated again.
    if (c.enabled_ && !c.created_) {
        c.created_ = true;
        guarded(c, "onCreated", [&c] { c.onCreated(); });
    }
    deliverEnable(c, c.enabled_);
}

void Engine::componentAttached(Component& c) {
    enlist(c);
    GameObject& obj = *c.owner_;
    // On an inactive object the component is only listed; createAndEnable() runs its hooks when
    // the object is activated.
    if (!obj.activeInHierarchy_) return;
    c.created_ = true;
    guarded(c, "onCreated", [&c] { c.onCreated(); });
    deliverEnable(c, true);
}

void Engine::watchTransformChanges(bool watch) {
    watchTransforms_ = watch;
    if (!watch) {
        takeChangedObjects([](GameObject&) {});
        return;
    }
    // Placements that changed while nothing watched kept their mark; from now on each change is heard.
    auto forget = [](auto& self, GameObject& o) -> void {
        o.transform_.changeNoted_ = false;
        for (auto& child : o.children_) self(self, *child);
    };
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (auto& root : *list) forget(forget, *root);
}

void Engine::transformChanged(Transform& t) {
    // Marked even when nothing watches, so that further changes stop at the inline mark.
    t.changeNoted_ = true;
    if (watchTransforms_) changedObjects_.emplace_back(t.gameObject());
}

std::unique_ptr<GameObject> Engine::releaseRoot(GameObject* root) {
    // Ownership passes to the caller, or null comes back when the object is not a root. Erasing
    // keeps the order of the others, which rootPrecedes() reads as scene order.
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == root) {
                auto owned = std::move(*it);
                list->erase(it);
                return owned;
            }
    return nullptr;
}

void Engine::addRoot(std::unique_ptr<GameObject> root) {
    auto& list = root->keptAcrossLoads_ ? keptRoots_ : sceneRoots_;
    list.push_back(std::move(root));
}

GameObject& Engine::createObject(const std::string& name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(name);
    return adopt(std::move(obj), parent);
}

GameObject& Engine::adopt(std::unique_ptr<GameObject> root, Transform* parent) {
    GameObject& ref = *root;
    // Listing, linking and the active state come before createAndEnable(), so the first hook sees
    // the object in its final place and can find it by searching.
    attachToEngine(ref);
    if (parent) {
        root->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(root));
    } else {
        sceneRoots_.push_back(std::move(root));
    }
    // A root has no parent to switch it off, so its own flag alone decides.
    ref.refreshActiveInHierarchy(ref.parent_ ? ref.parent_->activeInHierarchy_ : true);
    createAndEnable(ref);
    return ref;
}

std::unique_ptr<GameObject> Engine::copyTree(const GameObject& src, CloneMap& map) {
    // First pass of a copy: objects and placements without components. The map then knows the
    // whole tree before copyComponents() copies a field that may point to another object in it.
    auto dst = std::make_unique<GameObject>(src.name());
    dst->setTag(src.tag());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    if (!src.activeSelf()) dst->setActive(false);
    map.add(&src, dst.get());
    dst->components_.reserve(src.components_.size());
    dst->children_.reserve(src.children_.size());
    for (auto& ch : src.children()) {
        auto c = copyTree(*ch, map);
        c->parent_ = dst.get();
        dst->children_.push_back(std::move(c));
    }
    return dst;
}

void Engine::copyComponents(const GameObject& src, const CloneMap& map) {
    GameObject& dst = *map.find(&src);
    for (auto& c : src.components()) {
        // Dead components are left out, and so are unregistered ones, after an error line, because
        // there is no field list to copy them by.
        if (!c->alive()) continue;
        const TypeInfo* type = c->typeInfo();
        if (!type) {
            log::error("cannot clone a component of unregistered type " + c->typeName() + " on \"" + src.name() + "\"");
            continue;
        }
        auto copy = Registry::instance().create(*type);
        for (auto& f : type->fields) f.copy(*c, *copy, map);
        copy->enabled_ = c->enabled();
        dst.attachComponent(std::move(copy));
    }
    for (auto& ch : src.children()) copyComponents(*ch, map);
}

std::unique_ptr<GameObject> Engine::copyDetached(const GameObject& original) {
    // A map of its own and no use of the spare pool. The copy belongs to no engine, so its hooks
    // wait until it is adopted.
    CloneMap map;
    auto copy = copyTree(original, map);
    map.seal();
    copyComponents(original, map);
    return copy;
}

namespace {
// Clones of a template are reused when every component in it says it may be.
bool recyclableTemplate(const GameObject& o) {
    for (auto& c : o.components())
        if (!c->alive() || !c->typeInfo() || !c->typeInfo()->recyclable) return false;
    for (auto& ch : o.children())
        if (!recyclableTemplate(*ch)) return false;
    return true;
}

// Still built as the template is: the same components in order and the same number of children, all the way down.
bool sameShape(const GameObject& original, const GameObject& copy) {
    // Refilling pairs the two trees by position, so a clone that gained or lost a component or
    // child during play cannot be reused.
    if (original.components().size() != copy.components().size() ||
        original.children().size() != copy.children().size())
        return false;
    for (std::size_t i = 0; i < original.components().size(); ++i)
        if (original.components()[i]->typeInfo() != copy.components()[i]->typeInfo()) return false;
    for (std::size_t i = 0; i < original.children().size(); ++i)
        if (!sameShape(*original.children()[i], *copy.children()[i])) return false;
    return true;
}

// With 256 spare clones of a template waiting, the next one to arrive is freed.
constexpr std::size_t kMaxRecycledPerTemplate = 256;
}  // namespace

std::unique_ptr<GameObject> Engine::makeCopy(const GameObject& original) {
    bool recyclable = original.isPrototype() && recyclableTemplate(original);
    if (recyclable)
        if (auto it = recycled_.find(&original); it != recycled_.end() && !it->second.empty()) {
            std::unique_ptr<GameObject> copy = std::move(it->second.back());
            // The clone is out of the pool before the shape check. A misfit is therefore dropped
            // and the repeated call tries the next spare, down to an empty pool and a fresh copy.
            it->second.pop_back();
            // Another template may since live where this one did.
            if (!sameShape(original, *copy)) return makeCopy(original);
            cloneMap_.clear();
            refillTree(original, *copy, cloneMap_);
            cloneMap_.seal();
            refillComponents(original, cloneMap_);
            // refillTree() cleared this mark, and without it the clone would not return to the
            // pool when destroyed again.
            copy->recyclableCloneOf_ = &original;
            return copy;
        }
    cloneMap_.clear();
    auto copy = copyTree(original, cloneMap_);
    cloneMap_.seal();
    copyComponents(original, cloneMap_);
    if (recyclable) copy->recyclableCloneOf_ = &original;
    return copy;
}

void Engine::refillTree(const GameObject& src, GameObject& dst, CloneMap& map) {
    // The fields are written directly and not through setters, so refilling a detached object
    // reports no change and runs no hook.
    dst.revive();
    dst.name_ = src.name_;
    dst.tag_ = src.tag_;
    dst.transform_.localPosition_ = src.transform_.localPosition_;
    dst.transform_.localRotation_ = src.transform_.localRotation_;
    dst.transform_.localScale_ = src.transform_.localScale_;
    // With the old mark left on, the first move of the reused object would go unheard.
    dst.transform_.changeNoted_ = false;
    dst.activeSelf_ = src.activeSelf_;
    // Provisional, as there is no parent yet; adopt() works out the real state.
    dst.activeInHierarchy_ = src.activeSelf_;
    dst.keptAcrossLoads_ = false;
    dst.destroyRequested_ = false;
    dst.engine_ = nullptr;
    dst.parent_ = nullptr;
    dst.recyclableCloneOf_ = nullptr;
    map.add(&src, &dst);
    for (std::size_t i = 0; i < src.children_.size(); ++i) {
        refillTree(*src.children_[i], *dst.children_[i], map);
        dst.children_[i]->parent_ = &dst;
    }
}

void Engine::refillComponents(const GameObject& src, const CloneMap& map) {
    GameObject& dst = *map.find(&src);
    for (std::size_t i = 0; i < src.components_.size(); ++i) {
        const Component& from = *src.components_[i];
        Component& to = *dst.components_[i];
        to.revive();
        to.enabled_ = from.enabled();
        // With these three flags cleared, the reused component goes through onCreated, onEnabled
        // and onStarted like a new one.
        to.created_ = false;
        to.started_ = false;
        to.enabledHookDelivered_ = false;
        // This copies registered fields only. Other members of a recyclable component may still
        // hold values from its former life, so its hooks must not count on fresh ones.
        for (auto& f : from.typeInfo()->fields) f.copy(from, to, map);
    }
    for (auto& ch : src.children()) refillComponents(*ch, map);
}

void Engine::recycle(std::unique_ptr<GameObject> obj) {
    const GameObject* original = obj->recyclableCloneOf_;
    auto& spare = recycled_[original];
    // A clone that is not stored here is freed when `obj` goes out of scope.
    if (spare.size() < kMaxRecycledPerTemplate && sameShape(*original, *obj)) spare.push_back(std::move(obj));
}

GameObject& Engine::clone(const GameObject& original, Transform* parent) {
    auto copy = makeCopy(original);
    // Cloning a child to the top level keeps its world placement: a child at x = 2 under an
    // unturned, unscaled parent at x = 10 gives a root at x = 12. With a parent given, the local
    // values are kept.
    if (!parent && original.parent()) {
        copy->transform().setLocalPosition(original.transform().position());
        copy->transform().setLocalRotation(original.transform().rotation());
        copy->transform().setLocalScale(original.transform().lossyScale());
    }
    return adopt(std::move(copy), parent);
}

GameObject& Engine::clone(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    auto copy = makeCopy(original);
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();  // placement needs the parent's frame
        raw->transform().setPosition(position);
        raw->transform().setRotation(rotation);
        // Undone because adopt() makes the real link, together with the parent's list of children.
        // Placing comes first so that onCreated sees the final position.
        raw->parent_ = nullptr;
    } else {
        raw->transform().setLocalPosition(position);
        raw->transform().setLocalRotation(rotation);
    }
    return adopt(std::move(copy), parent);
}

void Engine::destroy(GameObject& obj, float delay) {
    if (!obj.alive()) return;
    // Nothing happens before processDestroys(), even with no delay, so the object stays usable for
    // the rest of the frame's hooks. The delay counts game time.
    pendingDestroys_.push_back({Ref<GameObject>(obj), nullptr, time_.game + delay});
}

void Engine::destroy(Component& c, float delay) {
    if (!c.alive()) return;
    pendingDestroys_.push_back({nullptr, Ref<Component>(c), time_.game + delay});
}

void Engine::processDestroys() {
    if (pendingDestroys_.empty()) return;
    // Destruction hooks may ask for more; those wait for the next pass.
    auto due = std::partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                              [this](const PendingDestroy& p) { return p.due > time_.game + kTimeEpsilon; });
    // At game time 10, a destroy due at 10.5 stays in front and one due at 9.9 is moved out here.
    // The partition does not keep the order of requests.
    dueDestroys_.assign(std::make_move_iterator(due), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(due, pendingDestroys_.end());
    for (auto& p : dueDestroys_) {
        // An earlier destroy in this pass may have taken this target with it, so the reference is
        // asked again now.
        if (auto* o = p.object.getOrNull()) destroyImmediate(*o);
        if (auto* c = p.component.getOrNull()) destroyImmediate(*c);
    }
    dueDestroys_.clear();
}

void Engine::destroyTree(GameObject& obj) {
    // The object's components are disabled first, then the children are destroyed completely, and
    // only then do its own components get onDestroyed. A parent's onDestroyed therefore finds its
    // children already dead.
    for (auto& c : obj.components_) deliverEnable(*c, false);
    for (auto& ch : obj.children_) destroyTree(*ch);
    for (auto& c : obj.components_) {
        if (!c->alive()) continue;
        // A component whose onCreated never ran gets no onDestroyed.
        if (c->created_) guarded(*c, "onDestroyed", [&c] { c->onDestroyed(); });
        for (auto& s : subsystems_) s->componentDestroyed(*c);
        index_.remove(*c);
        // Subsystems and the index let go while the component is still alive. The refresh must
        // follow, since loopRunnable() reads the alive state.
        c->markDead();
        refreshLoopState(*c);
    }
    for (auto& s : subsystems_) s->objectDestroyed(obj);
    obj.markDead();
}

void Engine::destroyImmediate(GameObject& obj) {
    if (!obj.alive()) return;
    if (obj.isPrototype()) return;  // templates are never destroyed by game code
    destroyTree(obj);
    // Unlinked only after the hooks, which can still reach the parent.
    std::unique_ptr<GameObject> owned = obj.parent_ ? obj.parent_->detachChild(&obj) : releaseRoot(&obj);
    if (owned) objectGraveyard_.push_back(std::move(owned));
    componentsDirty_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    deliverEnable(c, false);
    if (c.created_) guarded(c, "onDestroyed", [&c] { c.onDestroyed(); });
    for (auto& s : subsystems_) s->componentDestroyed(c);
    index_.remove(c);
    c.markDead();
    refreshLoopState(c);
}

void Engine::destroyImmediate(Component& c) {
    if (!c.alive()) return;
    destroyComponentNow(c);
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // The component moves to the graveyard and is not freed, since it may be the one whose
            // hook asked for this.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    componentsDirty_ = true;
}

void Engine::keepAcrossLoads(GameObject& obj) {
    // Only whole trees are kept, so the mark goes on the topmost ancestor. A root not listed yet
    // just carries it, and addRoot() puts it in the right list.
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    if (root->keptAcrossLoads_) return;
    root->keptAcrossLoads_ = true;
    for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it)
        if (it->get() == root) {
            keptRoots_.push_back(std::move(*it));
            sceneRoots_.erase(it);
            return;
        }
}

// ---- searches -----------------------------------------------------------------

namespace {
bool visitTree(GameObject& o, const std::function<bool(GameObject&)>& visit) {
    // True means go on: an inactive subtree is passed over without ending the walk, while false
    // from the visitor ends it for the remaining roots too.
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o.children().size(); ++i)
        if (!visitTree(*o.children()[i], visit)) return false;
    return true;
}
}  // namespace

void Engine::visitActive(const std::function<bool(GameObject&)>& visit) {
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!visitTree(*(*list)[i], visit)) return;
}

Component* Engine::findFirst(const TypeInfo& type) {
    const ComponentGroup* g = index_.groupOfExactly(type.cppType);
    if (!g) return nullptr;
    // Group members are in no order, so one pass keeps the earliest in the scene, which needs no
    // sorting. Derived types are not searched.
    Component* first = nullptr;
    for (Component* c : g->members)
        if (searchable(*c) && c->typeInfo() == &type && (!first || precedes(*c, *first))) first = c;
    return first;
}

namespace {
int depthOf(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

// Which of two siblings (or an object and itself) comes first in `list`.
template <class List>
bool listedFirst(const List& list, const void* a, const void* b) {
    // With a and b the same item this would give true, so callers must pass two different ones.
    for (auto& item : list) {
        if (item.get() == a) return true;
        if (item.get() == b) return false;
    }
    return false;
}
}  // namespace

bool Engine::rootPrecedes(const GameObject* a, const GameObject* b) const {
    // Scene roots come before kept ones, the same order in which visitActive() and roots() go
    // through them.
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (auto& r : *list) {
            if (r.get() == a) return true;
            if (r.get() == b) return false;
        }
    return false;
}

bool Engine::precedes(const Component& a, const Component& b) const {
    // Strict: sorting relies on no component preceding itself, and some
    // sorts read past the range when that fails.
    if (&a == &b) return false;
    const GameObject* oa = a.owner_;
    const GameObject* ob = b.owner_;
    if (oa == ob) return listedFirst(oa->components(), &a, &b);
    // Walk both up to the children of their nearest common ancestor.
    int da = depthOf(oa), db = depthOf(ob);
    const GameObject* pa = oa;
    const GameObject* pb = ob;
    // The deeper side climbs to the other's level: from depths 3 and 1, `pa` goes up two. If both
    // then meet, one object is an ancestor of the other, and it is the one that did not climb.
    for (; da > db; --da) pa = pa->parent();
    for (; db > da; --db) pb = pb->parent();
    if (pa == pb) return pa == oa;  // an object comes before its descendants
    // This ends at the latest at two roots, whose parents are both null; rootPrecedes() then
    // decides.
    while (pa->parent() != pb->parent()) {
        pa = pa->parent();
        pb = pb->parent();
    }
    if (const GameObject* parent = pa->parent()) return listedFirst(parent->children(), pa, pb);
    return rootPrecedes(pa, pb);
}

void Engine::sortInSceneOrder(std::vector<Component*>& components) const {
    std::sort(components.begin(), components.end(),
              [this](const Component* a, const Component* b) { return precedes(*a, *b); });
}

GameObject* Engine::findWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    visitActive([&](GameObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    visitActive([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* Engine::findPath(const std::string& path) {
    // "A/B/C" looks for a root named A and asks it for "B/C". Roots may share a name, so a miss
    // goes on to the next. Inactive roots count here, unlike in the tag searches.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    for (auto* list : {&sceneRoots_, &keptRoots_})
        for (auto& r : *list)
            if (r->name() == first)
                if (auto* hit = r->findPath(rest)) return hit;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : sceneRoots_) out.push_back(r.get());
    for (auto& r : keptRoots_) out.push_back(r.get());
    return out;
}

// ---- time ------------------------------------------------------------------------

void Engine::holdTime(TimeHold reason, float factor) {
    timeScale_.hold(reason, factor);
    // runFrame() reads the scale at its start, so a change made in a hook affects the frame time
    // from the next frame.
    time_.scale = timeScale_.effective();
}

// ---- scenes ----------------------------------------------------------------------

void Engine::loadScene(int buildIndex) {
    // Only notes the request; a later one replaces it. The name is cleared because
    // performSceneLoad() goes by a name whenever there is one.
    loadRequested_ = true;
    requestedIndex_ = buildIndex;
    requestedName_.clear();
}

void Engine::loadScene(const std::string& name) {
    loadRequested_ = true;
    requestedIndex_ = -1;
    requestedName_ = name;
}

void Engine::performSceneLoad() {
    // Cleared before loading, so a request made by the new scene's hooks stays for a later frame.
    loadRequested_ = false;
    if (requestedName_.empty())
        loader_->loadBuildIndex(requestedIndex_);
    else
        loader_->loadByName(requestedName_);
}

void Engine::replaceScene(std::vector<std::unique_ptr<GameObject>> roots, int buildIndex, std::string name,
                          std::shared_ptr<SkyMaterial> sky, std::string file) {
    // A load asked for by the scene being replaced goes with it.
    loadRequested_ = false;
    // The old scene goes first, so its destruction hooks see the old world.
    while (!sceneRoots_.empty()) destroyImmediate(*sceneRoots_.back());
    activeSceneIndex_ = buildIndex;
    activeSceneName_ = std::move(name);
    activeSceneFile_ = std::move(file);
    sky_ = std::move(sky);
    // Time saved up in the old scene is dropped, so the new one does not begin with physics steps
    // owed.
    fixedAccumulator_ = 0;
    timeScale_.sceneChanged();
    time_.scale = timeScale_.effective();
    for (auto& s : subsystems_) s->sceneChanged();
    // Roots are added and made active in one pass and get their hooks in a second, so a hook in
    // the first root can already find objects in the last.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        attachToEngine(*r);
        r->refreshActiveInHierarchy(true);
        sceneRoots_.push_back(std::move(r));
    }
    for (auto* r : added)
        if (r->alive()) createAndEnable(*r);
    // Within a frame endOfFrame() does this later, when no hook is running; between frames it has
    // to happen here.
    if (!inFrame_) {
        compactComponents();
        freeGraveyard();
    }
}

}  // namespace core
