#pragma once
// A game engine whose bottom banner advert is loaded and showing, as a player
// meets the games: layouts are judged in the room the banner leaves them.
#include <memory>

#include "harness/Bootstrap.h"
#include "harness/SimulatedAdSdk.h"

namespace scenes {

inline std::unique_ptr<core::EngineHost> engineWithBannerShown() {
    core::BootOptions options;
    options.seed = 1;
    options.adsAutomatic = false;
    auto engine = core::makeGameEngine(std::move(options));
    auto& ads = *core::SimulatedAdSdk::find(*engine);
    ads.createBanner("banner", core::AdViewPosition::BottomCenter);
    ads.showBanner("banner");
    ads.deliver(core::AdFormat::Banner, core::AdEvent::Loaded);
    return engine;
}

}  // namespace scenes
