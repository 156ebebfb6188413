#include "shell/PauseMenu.h"

#include "shell/Home.h"

void PauseMenu::onStarted() { show(false); }

void PauseMenu::onLateFrame() {
    // A player who switched to another app comes back to the pause panel, not to a run lost meanwhile.
    if (core::input().focusLost()) Pause();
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
    if (pauseButton->activeSelf() != visible) pauseButton->setActive(visible);
}

void PauseMenu::Pause() {
    if (paused_ || resultShowing()) return;
    resumeScale_ = core::engine().timeScale();
    core::engine().setTimeScale(0);
    show(true);
}

void PauseMenu::Resume() {
    if (!paused_) return;
    core::engine().setTimeScale(resumeScale_);
    show(false);
}

void PauseMenu::Home() {
    // Time scale is global: the launcher must not start frozen.
    core::engine().setTimeScale(1);
    paused_ = false;
    core::engine().loadScene(::Home::kLauncherBuildIndex);
}

void PauseMenu::describe(core::TypeBuilder<PauseMenu>& t) {
    t.field("pauseButton", &PauseMenu::pauseButton)
        .field("panel", &PauseMenu::panel)
        .field("hiddenBy", &PauseMenu::hiddenBy)
        .op("Pause", &PauseMenu::Pause)
        .op("Resume", &PauseMenu::Resume)
        .op("Home", &PauseMenu::Home);
}

SNACKBOX_REGISTER(PauseMenu, "PauseMenu");
