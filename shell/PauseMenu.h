#pragma once
// The pause control every game scene carries: its button freezes the game
// (the pause's own time hold), holds the music and opens a panel with Resume
// and Home. Resume lets go of the pause's hold only, so a game's slow motion
// or an advert still showing keeps its own. Home, and the Escape key, leave
// by the game's own way home (`home`: the calls its Home button makes, so its
// advert rules hold), or straight for the launcher when it has none. Leaving
// the game (another app or tab) pauses it as the button does. While any
// object of `hiddenBy` shows (a game's result panels), the button is hidden
// and Pause does nothing: a decided level has nothing to pause, and its panel
// has its own Home.
#include <vector>

#include "core/Game.h"

class PauseMenu : public core::Component {
public:
    core::Ref<core::GameObject> pauseButton;
    core::Ref<core::GameObject> panel;
    std::vector<core::Ref<core::GameObject>> hiddenBy;
    std::vector<core::ButtonBinding> home;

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
};
