#pragma once
// The home control of scenes whose game has none of its own: back to the
// launcher, with no advert.
#include "core/Game.h"

class Home : public core::Component {
public:
    static constexpr int kLauncherBuildIndex = 0;
    void LoadLauncher();
    static void describe(core::TypeBuilder<Home>& t);
};
