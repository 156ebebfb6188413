#pragma once
// Installs the engine services of the UI, audio, haptics, adverts, remote
// configuration and links. The front end passes its own audio backend and URL
// opener; headless runs leave them null for the silent and recording ones.
#include <memory>
#include <string>

#include "core/AudioBackend.h"
#include "core/EngineHost.h"
#include "core/UrlOpener.h"

namespace core {

struct ServiceOptions {
    std::string remoteConfigFile;  // empty: the bundled default file
    bool remoteConfigManual = false;
    bool adsAutomatic = true;
    double adsFailRate = 0;
    double adPacing = 0;                         // seconds between an interstitial closing and the next
    std::unique_ptr<AudioBackend> audioBackend;  // null: silent
    std::unique_ptr<UrlOpener> urlOpener;        // null: recording
};

// Adds UISystem (and hooks it into PointerRouting), AudioSystem, HapticsService, SimulatedAdSdk (as AdSdk),
// FileRemoteConfig (as RemoteConfig) and the URL opener (as UrlOpener).
void installServices(EngineHost& engine, ServiceOptions options = {});

}  // namespace core
