#pragma once
// The launcher's scene switch: each launcher button passes its game's build index.
#include "core/Game.h"

class LoadManager : public core::Component {
public:
    // Asks for an interstitial (when the advertising service is there), then
    // loads the scene; the load does not wait for the advert.
    void LoadGame(int i);
    static void describe(core::TypeBuilder<LoadManager>& t);
};
