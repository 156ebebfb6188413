#pragma once
// The pause control every game scene carries: its button freezes the game
// (time scale 0) and opens a panel with Resume and Home. Resume gives back
// the time scale the game had; Home leaves for the launcher as the home
// buttons do, with time running again.
#include "core/Game.h"

class PauseMenu : public core::Component {
public:
    core::Ref<core::GameObject> pauseButton;
    core::Ref<core::GameObject> panel;

    void onStarted() override;
    void Pause();
    void Resume();
    void Home();
    bool paused() const { return paused_; }
    static void describe(core::TypeBuilder<PauseMenu>& t);

private:
    void show(bool paused);
    bool paused_ = false;
    float resumeScale_ = 1;
};
