#pragma once
// One piece of the pile: leaves it when it hits an obstacle or the finish
// wall; the wall's last piece stops the run and starts the win.
#include "core/Game.h"
#include "shell/SandwichStack/AudioManager.h"

namespace SandwichStack {

class GameManager;
class UIManager;

class PanCakeMove : public core::Component {
public:
    core::TemplateRef poof;

    void onStarted() override;
    void onFrame() override;
    void onCollisionBegan(const core::Contact& contact) override;
    void onDisabled() override;
    void ScoreUpdate();
    void WaitAndWin();
    static void describe(core::TypeBuilder<PanCakeMove>& t);

private:
    core::Ref<GameManager> manager;
    core::Ref<UIManager> uman;
    core::Ref<AudioManager> aman;
    bool once = false;
    bool isCamPos = false;

    static constexpr float kFallSeconds = 1.5f;

    void leavePile();
    void fallAway();
    core::Sequence winSequence();
};

}  // namespace SandwichStack
