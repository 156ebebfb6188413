/*
 * Keeps one paused flag in step with the engine's pause hold, the music, the panel and the button.
 * Pause and Resume change the time hold and leave the rest to show. onLateFrame polls for lost
 * focus and Escape, and refreshes the button because result objects can appear without a call
 * here.
 */
#include "shell/PauseMenu.h"

#include "core/Registration.h"

#include "shell/Home.h"

// Puts panel, button and music in the unpaused state, whatever the scene was saved with.
void PauseMenu::onStarted() { show(false); }

void PauseMenu::onLateFrame() {
    // A player who switched to another app comes back to the pause panel, not to a run lost meanwhile.
    if (core::input().focusLost()) Pause();
    if (core::input().keyWentDown("escape")) Home();
    showButton();
}

bool PauseMenu::resultShowing() const {
    for (const auto& shown : hiddenBy)
        if (shown && shown->activeInHierarchy()) return true;
    return false;
}

void PauseMenu::show(bool paused) {
    paused_ = paused;
    core::holdMusic(paused);
    panel->setActive(paused);
    showButton();
}

void PauseMenu::showButton() {
    bool visible = !paused_ && !resultShowing();
    // Set only on a change, since this runs each frame.
    if (pauseButton->activeSelf() != visible) pauseButton->setActive(visible);
}

void PauseMenu::Pause() {
    if (paused_ || resultShowing()) return;
    core::engine().holdTime(core::TimeHold::Pause, 0);
    show(true);
}

void PauseMenu::Resume() {
    if (!paused_) return;
    core::engine().releaseTime(core::TimeHold::Pause);
    show(false);
}

void PauseMenu::Home() {
    // Escape can come here from play or from pause, so the hold is released without asking; kept,
    // it would outlast the menu that set it.
    core::engine().releaseTime(core::TimeHold::Pause);
    paused_ = false;
    // With no bindings the launcher is loaded directly. The leading :: is needed because plain
    // Home in here names this class's own method.
    if (home.empty())
        core::engine().loadScene(::Home::kLauncherBuildIndex);
    else
        core::UIButton::runBindings(home, "PauseMenu on \"" + gameObject().path() + "\": home");
}

void PauseMenu::describe(core::TypeBuilder<PauseMenu>& t) {
    t.field("pauseButton", &PauseMenu::pauseButton)
        .field("panel", &PauseMenu::panel)
        .field("hiddenBy", &PauseMenu::hiddenBy)
        .field("home", &PauseMenu::home)
        .op("Pause", &PauseMenu::Pause)
        .op("Resume", &PauseMenu::Resume)
        .op("Home", &PauseMenu::Home);
}

SNACKBOX_REGISTER(PauseMenu, "PauseMenu");
