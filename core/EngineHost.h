#pragma once
// The engine as whatever runs it sees it: a front end, a test or a benchmark
// installs its settings and services, sets its modes and runs its frames. Game
// code only ever gets an Engine& and none of this; the layer test refuses this
// header outside core, the front end, tests and benchmarks.
#include "core/Engine.h"
#include "core/InputFeed.h"
#include "core/Settings.h"

namespace core {

class EngineHost final : public Engine {
public:
    EngineHost() = default;
    // Touches, keys and the screen size, fed before each frame.
    InputFeed feedInput() { return InputFeed(input()); }
    using Engine::activeSceneFile;
    using Engine::addService;
    using Engine::assetLibrary;
    using Engine::audioVolume;
    using Engine::guarded;
    using Engine::headless;
    using Engine::precedes;
    using Engine::roots;
    using Engine::runFrame;
    using Engine::scenes;
    using Engine::setDeveloperMode;
    using Engine::setHeadless;
    using Engine::setSettings;
    using Engine::sky;
    using Engine::skyAsset;
    using Engine::visitActive;
};

}  // namespace core
