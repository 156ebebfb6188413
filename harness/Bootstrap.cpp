#include "harness/Bootstrap.h"

#include "core/Log.h"
#include "core/Physics.h"
#include "harness/ScenarioRecorder.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"

namespace core {

std::unique_ptr<EngineHost> makeGameEngine(BootOptions options) {
    auto engine = std::make_unique<EngineHost>();
    engine->setHeadless(options.headless);
    engine->setDeveloperMode(options.developerMode);
    if (options.seed) engine->random().setSeed(*options.seed);
    if (options.settings) engine->setSettings(std::make_unique<Settings>(std::move(options.settings)));
    ServiceOptions services;
    services.remoteConfigFile = options.remoteConfigFile;
    services.remoteConfigManual = options.remoteConfigManual;
    services.adsAutomatic = options.adsAutomatic;
    services.adsFailRate = options.adsFailRate;
    services.adPacing = options.adPacing;
    services.audioBackend = std::move(options.audioBackend);
    services.urlOpener = std::move(options.urlOpener);
    // Physics and pointer routing first: the UI hooks itself in front of them.
    Physics::in(*engine);
    installServices(*engine, std::move(services));
    engine->scenes().readBuildList(options.buildList);
    // Last, so it sees each frame after the events that frame delivers.
    if (!options.recordFile.empty()) ScenarioRecorder::start(*engine, options.recordFile);
    return engine;
}

}  // namespace core
