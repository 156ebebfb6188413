#pragma once
// Test-only components that make engine rules visible in the log.
#include "core/Component.h"
#include "core/Registry.h"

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

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;
    void onDestroyed() override;

    void WaitOne();
    void Deactivate();
    void DestroyLater(float seconds);
    void Keep();
    void Break();
    void LogTarget();
    void Spawn();
    void Say(const std::string& text);
    void LoadScene(int index);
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
