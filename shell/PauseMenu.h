#pragma once
// The pause control every game scene carries: its button freezes the game
// (time scale 0), holds the music and opens a panel with Resume and Home.
// Resume gives back the time scale the game had; Home leaves for the launcher as the home
// buttons do, with time running again. Leaving the game (another app or tab)
// pauses it as the button does. While any object of `hiddenBy` shows
// (a game's result panels), the button is hidden and Pause does nothing: a
// decided level has nothing to pause, and its panel has its own Home.
#include <vector>

#include "core/Game.h"

class PauseMenu : public core::Component {
public:
    core::Ref<core::GameObject> pauseButton;
    core::Ref<core::GameObject> panel;
    std::vector<core::Ref<core::GameObject>> hiddenBy;

    void onStarted() override;
    // Late, after the frame's sequences and delayed calls have shown or
    // hidden the game's panels, so no press comes between.
    void onLateFrame() override;
    void Pause();
    void Resume();
    void Home();
    bool paused() const { return paused_; }
    static void describe(core::TypeBuilder<PauseMenu>& t);

private:
    bool resultShowing() const;
    void show(bool paused);
    void showButton();
    bool paused_ = false;
    float resumeScale_ = 1;
};
