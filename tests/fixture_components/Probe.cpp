/*
 * Turns engine callbacks into log lines and wraps engine calls as named operations, so behaviour
 * can be driven by name and read back from the log in order. Hooks share one helper that puts the
 * label in front, which tells several probes apart. The second component keeps a static reference
 * to its first instance and has the object of a later one destroyed.
 */
#include "Probe.h"

#include "core/Animator.h"
#include "core/Collider.h"
#include "core/Contact.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace test {

void Probe::say(const char* hook) { core::log::info(label + ":" + hook); }
void Probe::onCreated() { say("Created"); }
void Probe::onEnabled() { say("Enabled"); }
void Probe::onDisabled() { say("Disabled"); }
void Probe::onStarted() { say("Started"); }
// Frames are counted even when they are not logged. A zero velocity skips the write, so a still
// probe never touches its transform; otherwise velocity 2 over a 0.5 second frame moves it by 1.
void Probe::onFrame() {
    ++frames;
    if (logFrames) say("Frame");
    if (velocity != core::Vec3(0)) transform().setPosition(transform().position() + velocity * core::frameTime());
}
void Probe::onDestroyed() { say("Destroyed"); }
void Probe::onPointerPressed() { say("Pressed"); }
void Probe::onTriggerEntered(core::Collider& other) {
    core::log::info(label + ":Trigger " + other.gameObject().name());
}
void Probe::onCollisionBegan(const core::Contact& c) { core::log::info(label + ":Began " + c.gameObject->name()); }
void Probe::onCollisionEnded(const core::Contact& c) { core::log::info(label + ":Ended " + c.gameObject->name()); }

// The two lines bracket the suspension; the second appears only if the sequence is resumed after
// its second has passed.
core::Sequence Probe::waitOne() {
    say("wait start");
    co_await core::wait(1.0f);
    say("wait end");
}

void Probe::WaitOne() { startSequence(waitOne(), "waitOne"); }
void Probe::Deactivate() { gameObject().setActive(false); }
void Probe::DestroyLater(float seconds) { core::engine().destroy(gameObject(), seconds); }
void Probe::Keep() { core::engine().keepAcrossLoads(gameObject()); }
// The message is built before the log call, so nothing is logged unless `target` can be
// dereferenced.
void Probe::Break() { core::log::info("about to break " + target->name()); }
void Probe::LogTarget() { core::log::info(label + " targets " + target->path()); }
void Probe::Spawn() { core::engine().clone(prefab.get(), &transform()); }
void Probe::Say(const std::string& text) { core::log::info(label + " says " + text); }
void Probe::LoadScene(int index) { core::engine().loadScene(index); }
// Needs an Animator on the same object, as the lookup is used unchecked.
void Probe::SetOpen(bool open) { gameObject().getComponent<core::Animator>()->setBool("open", open); }

void Probe::describe(core::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("logFrames", &Probe::logFrames)
        .field("target", &Probe::target)
        .field("prefab", &Probe::prefab)
        .field("value", &Probe::value)
        .field("frames", &Probe::frames)
        .field("velocity", &Probe::velocity)
        .op("WaitOne", &Probe::WaitOne)
        .op("Deactivate", &Probe::Deactivate)
        .op("DestroyLater", &Probe::DestroyLater)
        .op("Keep", &Probe::Keep)
        .op("Break", &Probe::Break)
        .op("LogTarget", &Probe::LogTarget)
        .op("Spawn", &Probe::Spawn)
        .op("Say", &Probe::Say)
        .op("LoadScene", &Probe::LoadScene)
        .op("SetOpen", &Probe::SetOpen);
}

// Static, so it is shared by all instances and outlives each of them.
core::Ref<Singleton> Singleton::instance;

// A duplicate returns before it touches `instance` or asks to be kept, so the first object stays
// the registered one.
void Singleton::onCreated() {
    if (instance) {
        core::log::info("second singleton removes itself");
        core::engine().destroy(gameObject());
        return;
    }
    instance = this;
    core::engine().keepAcrossLoads(gameObject());
}

// Increments before logging, so a fresh counter first logs "count 1".
void Singleton::Count() { core::log::info("count " + std::to_string(++counter)); }

void Singleton::describe(core::TypeBuilder<Singleton>& t) {
    t.field("counter", &Singleton::counter).op("Count", &Singleton::Count);
}

}  // namespace test

SNACKBOX_REGISTER(test::Probe, "test.Probe");
SNACKBOX_REGISTER(test::Singleton, "test.Singleton");
