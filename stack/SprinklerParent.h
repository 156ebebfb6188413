#pragma once
// The topping machine: settles above the plated stack, spins while its nozzle
// spirals in spraying cream, drops a cherry, then rises away and ends the level.
#include "core/Game.h"

namespace SandwichStack {

class GameManager;

class SprinklerParent : public core::Component {
public:
    core::Ref<core::GameObject> sprinkler;
    core::TemplateRef cherry;
    core::Ref<core::AudioSource> creamSound;
    float offsetSpeed = 0;
    bool centre = false;
    bool spin = false;

    void onStarted() override;
    void onFrame() override;
    static bool FastApproximately(float a, float b, float threshold);
    static void describe(core::TypeBuilder<SprinklerParent>& t);

private:
    core::Ref<GameManager> manager;
    bool finish = false;
};

}  // namespace SandwichStack
