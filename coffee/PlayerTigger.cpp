/*
 * Turns trigger contacts at the end of the track into changes of playerCtr's state and into timed
 * sequences. An end line or a cash pickup sets isEndline, which makes onFrame start the count-down
 * of cupCount. The money trigger computes MoneyUp, starts the tower and climb sequences and sets
 * iscashCount, which starts the count-up. Both counts write the same cupCount, so countingDown and
 * countingUp decide which of them may run.
 */
#include "coffee/PlayerTigger.h"

#include <string>

#include "coffee/CountCash.h"
#include "coffee/playerCtr.h"
#include "core/Registration.h"
#include "shell/Feedback.h"

core::Ref<PlayerTigger> PlayerTigger::_PlayerTigger;

namespace {
constexpr const char* kCashKey = "TotalCash";
constexpr int kCashPerTowerPiece = 3;
constexpr float kCountDownStep = 0.05f;
constexpr float kCountUpStep = 0.02f;
constexpr float kTowerPieceStep = 0.07f;
constexpr float kRiseDelay = 0.4f;
constexpr float kWinPoseDelay = 3.5f;
}  // namespace

void PlayerTigger::onCreated() { _PlayerTigger = this; }

void PlayerTigger::onStarted() {
    isUp = false;
    iscashCount = false;
    showStoredCash();
}

void PlayerTigger::onFrame() {
    // One count-down at a time: copies started every frame would each write
    // back the value they began with, and the counter would hold still.
    if (playerCtr::_playerCtr->isEndline && !countingDown && !countingUp) {
        // Set before the start, because a sequence that finds cupCount already at 1 or below
        // clears the flag without waiting; set afterwards, it could stay true and block later
        // count-downs.
        countingDown = true;
        startSequence(CupCountCashReduce(), "CupCountCashReduce");
    }
    // The sequence clears iscashCount ahead of its first wait, which keeps later frames from
    // starting a second count-up.
    if (iscashCount) startSequence(CupCountTotalCash(), "CupCountTotalCash");
}

void PlayerTigger::showStoredCash() { CountCashTxt->setText(std::to_string(core::settings().getInt(kCashKey))); }

void PlayerTigger::showCashEffects(bool show) {
    cashAnim1->setActive(show);
    cashAnim2->setActive(show);
    cashAnim3->setActive(show);
}

void PlayerTigger::onTriggerEntered(core::Collider& other) {
    if (other.compareTag("money")) {
        // Integer division drops the remainder: 20 cash gives 6 pieces. It comes before the
        // sequences start, since MeneyUp loops up to this number and the climb target is derived
        // from it.
        MoneyUp = TotalCash / kCashPerTowerPiece;
        showCashEffects(false);
        startSequence(MeneyUp(), "MeneyUp");
        startSequence(PlayerUp(), "PlayerUp");
        iscashCount = true;
        isLevelComplete = true;
    }
    if (other.compareTag("Finish")) {
        playerCtr& runner = *playerCtr::_playerCtr;
        runner.isFinish = true;
        runner.PlayerAnim->setBool("idle", true);
        core::log::info("aaaaaaaaaaaaaaa");
        runner.CameraAnim->setBool("cameradown", true);
        core::GameObject& line = *runner.Player;
        // Starts at 1 so that child 0 stays as it is while the rest of the line is hidden.
        for (int i = 1; i < line.childCount(); ++i) line.child(i).setActive(false);
    }
    if (other.compareTag("endline")) playerCtr::_playerCtr->isEndline = true;
    if (other.compareTag("cash")) {
        core::Ref<CountCash> pickup = other.getComponent<CountCash>();
        TotalCash += pickup->Cash;
        // Stored before showStoredCash is called, because that reads the total back from the
        // settings.
        core::settings().setInt(kCashKey, core::settings().getInt(kCashKey) + pickup->Cash);
        showStoredCash();
        shell::flyToCounter(other.transform().position(), CountCashTxt->gameObject(), 3, "common_cash");
        core::log::info("Cash " + std::to_string(TotalCash));
        showCashEffects(true);
        playerCtr::_playerCtr->isEndline = true;
    }
}

core::Sequence PlayerTigger::CupCountCashReduce() {
    // Down one step at a time, never below 1; the count-up takes over the
    // counter as soon as it begins.
    while (!countingUp && playerCtr::_playerCtr->cupCount > 1) {
        co_await core::wait(kCountDownStep);
        // The count-up may have begun during the wait, and one more decrement would spoil its
        // value.
        if (countingUp) break;
        playerCtr::_playerCtr->cupCount -= 1;
    }
    countingDown = false;
}

core::Sequence PlayerTigger::CupCountTotalCash() {
    iscashCount = false;
    // This component never clears the flag again, so onFrame starts no further count-down from
    // here on.
    countingUp = true;
    playerCtr::_playerCtr->isEndline = false;
    playerCtr::_playerCtr->cupCount = 0;
    // Ends on the run's cash itself, so the counter shows what was earned.
    for (int i = 1; i <= TotalCash; ++i) {
        co_await core::wait(kCountUpStep);
        playerCtr::_playerCtr->cupCount = i;
    }
}

core::Sequence PlayerTigger::MeneyUp() {
    for (int i = 0; i < MoneyUp; ++i) {
        co_await core::wait(kTowerPieceStep);
        core::at(playerCtr::_playerCtr->Money, i)->setActive(true);
    }
}

core::Sequence PlayerTigger::PlayerUp() {
    co_await core::wait(kRiseDelay);
    // From here runnerFrame stops walking to the finish spot and climbs toward the tower instead.
    isUp = true;
    co_await core::wait(kWinPoseDelay);
    playerCtr::_playerCtr->PlayerAnim->setBool("win", true);
}

void PlayerTigger::describe(core::TypeBuilder<PlayerTigger>& t) {
    t.field("isUp", &PlayerTigger::isUp)
        .field("iscashCount", &PlayerTigger::iscashCount)
        .field("isLevelComplete", &PlayerTigger::isLevelComplete)
        .field("CountCashTxt", &PlayerTigger::CountCashTxt)
        .field("TotalCash", &PlayerTigger::TotalCash)
        .field("MoneyUp", &PlayerTigger::MoneyUp)
        .field("cashAnim1", &PlayerTigger::cashAnim1)
        .field("cashAnim2", &PlayerTigger::cashAnim2)
        .field("cashAnim3", &PlayerTigger::cashAnim3);
}

SNACKBOX_REGISTER(PlayerTigger, "PlayerTigger");
