#pragma once
// Test-only components that make engine rules visible in the log.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Template.h"

namespace test {

// Logs its hooks as "LABEL:Hook" and offers operations that exercise the engine.
class Probe : public core::Component {
public:
    std::string label = "probe";
    bool logFrames = false;
    core::Ref<core::GameObject> target;
    core::TemplateRef prefab;
    float value = 0;
    int frames = 0;
    core::Vec3 velocity{0, 0, 0};  // world units per second, moved in Frame

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;
    void onDestroyed() override;
    void onPointerPressed() override;
    void onTriggerEntered(core::Collider& other) override;
    void onCollisionBegan(const core::Contact& contact) override;
    void onCollisionEnded(const core::Contact& contact) override;

    void WaitOne();
    void Deactivate();
    void DestroyLater(float seconds);
    void Keep();
    void Break();
    void LogTarget();
    void Spawn();
    void Say(const std::string& text);
    void LoadScene(int index);
    void SetOpen(bool open);
    static void describe(core::TypeBuilder<Probe>& t);

private:
    core::Sequence waitOne();
    void say(const char* hook);
};

// The first instance wins and survives loads; later ones remove their object.
class Singleton : public core::Component {
public:
    static core::Ref<Singleton> instance;
    int counter = 0;
    void onCreated() override;
    void Count();
    static void describe(core::TypeBuilder<Singleton>& t);
};

}  // namespace test
