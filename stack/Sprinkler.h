#pragma once
// The topping machine's nozzle: releases a droplet every `spawnDelay` seconds.
#include "core/Game.h"

namespace SandwichStack {

class Sprinkler : public core::Component {
public:
    core::TemplateRef prefab;
    core::Ref<core::GameObject> spawnPoint;
    float spawnDelay = 0;
    bool on = false;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<Sprinkler>& t);

private:
    float delay = 0;
};

}  // namespace SandwichStack
