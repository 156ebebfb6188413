/*
 * Fills an engine with the services the game talks to, moving the audio backend and the URL opener
 * out of the options, which arrive by value for that reason. The press hook looks the UI system up
 * at each press instead of keeping a pointer, so without one the press simply goes on to the
 * world.
 */
#include "harness/Services.h"

#include "core/AudioSystem.h"
#include "harness/FileRemoteConfig.h"
#include "core/HapticsService.h"
#include "core/PointerRouting.h"
#include "harness/RecordingUrlOpener.h"
#include "harness/SimulatedAdSdk.h"
#include "core/UISystem.h"
#include "core/UIAnnouncer.h"

namespace core {

void installServices(EngineHost& engine, ServiceOptions options) {
    engine.addService(std::make_unique<UISystem>(engine));
    engine.addService(std::make_unique<UIAnnouncer>());
    // Widgets take presses before the world sees them.
    PointerRouting::in(engine).uiTakesPress = [&engine](Vec2 at) {
        auto* ui = engine.findService<UISystem>();
        return ui && ui->takesPress(at);
    };
    engine.addService(std::make_unique<AudioSystem>(engine, std::move(options.audioBackend)));
    engine.addService(std::make_unique<HapticsService>(engine));
    // Kept as the concrete type until pacing is set, because the move into addService leaves this
    // pointer empty.
    auto ads = std::make_unique<SimulatedAdSdk>(engine, options.adsAutomatic, options.adsFailRate);
    ads->setInterstitialPacing(options.adPacing);
    engine.addService<AdSdk>(std::move(ads));
    engine.addService<RemoteConfig>(
        std::make_unique<FileRemoteConfig>(options.remoteConfigFile, options.remoteConfigManual));
    std::unique_ptr<UrlOpener> opener =
        options.urlOpener ? std::move(options.urlOpener) : std::make_unique<RecordingUrlOpener>();
    engine.addService<UrlOpener>(std::move(opener));
}

}  // namespace core
