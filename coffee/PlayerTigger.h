#pragma once
// The finish area on the runner: the value counter runs down from the end
// line, cash pickups add to the run's and the stored cash, the finish stops
// the run, and the money trigger raises the money tower, lifts the character
// and declares the level complete.
#include "core/Game.h"

class PlayerTigger : public core::Component {
public:
    static core::Ref<PlayerTigger> _PlayerTigger;

    bool isUp = false;
    bool iscashCount = false;
    bool isLevelComplete = false;
    core::Ref<core::UIText> CountCashTxt;
    // Cash picked up in this run.
    int TotalCash = 0;
    int MoneyUp = 0;
    core::Ref<core::GameObject> cashAnim1;
    core::Ref<core::GameObject> cashAnim2;
    core::Ref<core::GameObject> cashAnim3;

    // Shows the stored cash total; every change of it goes through here.
    void showStoredCash();

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEntered(core::Collider& other) override;
    static void describe(core::TypeBuilder<PlayerTigger>& t);

private:
    bool countingDown = false;
    bool countingUp = false;

    void showCashEffects(bool show);
    core::Sequence CupCountCashReduce();
    core::Sequence CupCountTotalCash();
    core::Sequence MeneyUp();
    core::Sequence PlayerUp();
};
