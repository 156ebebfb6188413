/*
 * Keeps level progress in the stored settings and turns the winner and loser flags, which other
 * code raises, into result panels. onFrame starts Delay anew on each frame, so work meant to
 * happen once needs its own guard. Next stores the coming scene and opens the loading scene; Play
 * reads the stored scene back and loads it.
 */
#include "stack/UIManager.h"

#include <algorithm>

#include "core/Registration.h"
#include "shell/AdsManager.h"
#include "shell/Feedback.h"
#include "shell/SkipLevelSteps.h"
#include "stack/GameManager.h"

namespace SandwichStack {

namespace {

// These advance separately: the first holds the scene to load, the second the level number shown
// to the player, the third the layout.
constexpr const char* kCurrentLvl = "currentLvl";
constexpr const char* kCurrentLvlNo = "currentLvlNo";
constexpr const char* kLevelNumber = "SandwichLevelNumber";

}  // namespace

void UIManager::onStarted() {
    auto settings = core::settings();
    if (resetPrefs) {
        core::log::info("RESET");
        settings.setInt(kCurrentLvl, 1);
        settings.setInt(kCurrentLvlNo, 1);
        settings.setInt(kLevelNumber, 1);
    }
    // Zero or less counts as no progress yet. Resetting either counter also puts the layout back
    // to 1.
    if (settings.getInt(kCurrentLvl) <= 0) {
        settings.setInt(kCurrentLvl, 1);
        settings.setInt(kLevelNumber, 1);
    }
    if (settings.getInt(kCurrentLvlNo) <= 0) {
        settings.setInt(kCurrentLvlNo, 1);
        settings.setInt(kLevelNumber, 1);
    }
    HUD->setActive(false);
    if (!NextItem) return;
    int current = settings.getInt(kCurrentLvl);
    // Stored scenes count from 1 and the lists from 0, so scene 3 reads entry 2. The three lists
    // must cover every scene number that can be stored here.
    int k = current - 1;
    NextItem->sprite = core::at(newNextItem, k);
    NextItem_p->sprite = core::at(newNextItem_p, k);
    core::log::error(std::to_string(current));
    NextItemNameTxt->setText(core::at(NextItemName, k));
}

void UIManager::onFrame() {
    // This check decides more than the label: Delay is started only here, so without levelNoCount
    // no result panel opens.
    if (!levelNoCount) return;
    levelNoCount->setText("LEVEL " + std::to_string(core::settings().getInt(kCurrentLvlNo)));
    startSequence(Delay(), "Delay");
}

// The flag goes up even when there is no AdsManager, and Again raises it too, so later calls
// return at once.
void UIManager::requestResultAdvert() {
    if (once) return;
    core::log::info("AD");
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
    once = true;
}

core::Sequence UIManager::Delay() {
    if (winner) {
        HUD->setActive(false);
        Tutorial->setActive(false);
        co_await core::wait(1.5f);
        // Read before the panel is activated: many runs of this sequence can pass the wait, and
        // only one that finds the panel closed may start the reward.
        bool opening = !Win->activeSelf();
        Win->setActive(true);
        if (opening) showReward();
        requestResultAdvert();
        startSequence(SpriteFill(), "SpriteFill");
    }
    if (loser) {
        HUD->setActive(false);
        Tutorial->setActive(false);
        co_await core::wait(1.0f);
        Lose->setActive(true);
        requestResultAdvert();
    }
    // Only a decided level disarms the skip: clearing it on every run of this
    // sequence would also end it during play.
    if (winner || loser) shell::setSkipLevelArmed(false);
}

core::Sequence UIManager::SpriteFill() {
    co_await core::wait(1.0f);
    // Adds a single frame's share. The steady fill comes from Delay starting this sequence again
    // and again; at 0.2 per second a full picture takes about five seconds.
    NextItem->setFillAmount(NextItem->fillAmount() + core::frameTime() * 0.2f);
}

void UIManager::showReward() {
    shell::playSound("confetti");  // the panel's own confetti bursts as it opens
    auto* game = core::engine().findFirst<GameManager>();
    if (!rewardText || !game) return;
    constexpr int kMostCoins = 8;
    shell::countUp(*rewardText, game->Count, "+");
    // From the top of the served pile, or from the runner when that piece is gone.
    core::Vec3 from = game->prevTemp ? game->prevTemp->transform().position() : game->transform().position();
    // The number sent is held between 1 and 8: a Count of 0 still sends one, and 20 sends eight.
    shell::flyToCounter(from, rewardText->gameObject(), std::clamp(game->Count, 1, kMostCoins));
}

void UIManager::CheckVideoAd() { shell::setSkipLevelArmed(true); }

void UIManager::Play() {
    callLater("CheckVideoAd", 1.0f);
    auto settings = core::settings();
    // The loading scene never loads itself: that would repeat every 1.5 s for ever.
    if (settings.getInt(kCurrentLvl) == kLoadingScene) settings.setInt(kCurrentLvl, kLoadingScene + 1);
    int current = settings.getInt(kCurrentLvl);
    if (current > totalLevels) {
        core::log::info("More");
        // Going past totalLevels is not enough to wrap; the scene must also be above 4. With
        // totalLevels at 2, a current of 4 is loaded as it is, while 5 becomes 1.
        if (current > 4) settings.setInt(kCurrentLvl, 1);
    } else {
        core::log::info("Less" + std::to_string(current));
    }
    // Read again instead of using current, because the branch above may just have stored 1.
    core::engine().loadScene(settings.getInt(kCurrentLvl));
}

// The levels go through every level scene with one layout, then through
// them all again with the next layout: every shipped layout comes up in turn.
// (Moving scene and layout on together would pair each scene with one layout
// for ever.)
void UIManager::Next() {
    auto settings = core::settings();
    settings.setInt(kCurrentLvlNo, core::plusOne(settings.getInt(kCurrentLvlNo)));
    int scene = core::plusOne(settings.getInt(kCurrentLvl));
    // Stepping over the loading scene comes before the end check, so the number after it is still
    // tested against the last level.
    if (scene == kLoadingScene) ++scene;
    if (scene > kLastLevelScene) {
        core::log::info("More");
        scene = 1;
        int layout = core::plusOne(settings.getInt(kLevelNumber));
        // Layouts run from 0 to totalLevels - 1. With totalLevels at 3, layout 1 is followed by 2,
        // and 2 by 0.
        settings.setInt(kLevelNumber, layout < totalLevels ? layout : 0);
    } else {
        core::log::info("Less");
    }
    settings.setInt(kCurrentLvl, scene);
    core::engine().loadScene(kLoadingScene);
}

void UIManager::Again() {
    // Leaves the stored counters alone, so the retry keeps the same scene, level number and
    // layout.
    core::engine().loadScene(core::engine().activeSceneIndex());
    if (once) return;
    core::log::info("AD");
    once = true;
}

void UIManager::StartGame() {
    play = true;
    HUD->setActive(true);
}

// An empty hazard, which Hazard::labelOf returns for an unlabelled obstacle, selects the general
// message. Either text may be absent, and only a count of exactly 1 uses the singular.
void UIManager::explainLoss(const std::string& hazard, int piecesLost) {
    if (LoseWhy) LoseWhy->setText(hazard.empty() ? "Your stack is empty." : "The " + hazard + " took your last piece.");
    if (LoseCount)
        LoseCount->setText(std::to_string(piecesLost) + (piecesLost == 1 ? " piece" : " pieces") + " knocked off.");
}

void UIManager::SandwichLoad() { core::engine().loadScene("Sandwich"); }

void UIManager::describe(core::TypeBuilder<UIManager>& t) {
    t.field("HUD", &UIManager::HUD)
        .field("NextItemNameTxt", &UIManager::NextItemNameTxt)
        .field("NextItemName", &UIManager::NextItemName)
        .field("NextItem", &UIManager::NextItem)
        .field("NextItem_p", &UIManager::NextItem_p)
        .field("newNextItem", &UIManager::newNextItem)
        .field("newNextItem_p", &UIManager::newNextItem_p)
        .field("Win", &UIManager::Win)
        .field("Lose", &UIManager::Lose)
        .field("Tutorial", &UIManager::Tutorial)
        .field("totalLevels", &UIManager::totalLevels)
        .field("levelNoCount", &UIManager::levelNoCount)
        .field("CountTxt", &UIManager::CountTxt)
        .field("LoseWhy", &UIManager::LoseWhy)
        .field("LoseCount", &UIManager::LoseCount)
        .field("rewardText", &UIManager::rewardText)
        .field("winner", &UIManager::winner)
        .field("loser", &UIManager::loser)
        .field("isFinish", &UIManager::isFinish)
        .field("once", &UIManager::once)
        .field("resetPrefs", &UIManager::resetPrefs)
        .field("play", &UIManager::play)
        .op("StartGame", &UIManager::StartGame)
        .op("Next", &UIManager::Next)
        .op("Again", &UIManager::Again)
        .op("SandwichLoad", &UIManager::SandwichLoad)
        .op("Play", &UIManager::Play)
        .op("CheckVideoAd", &UIManager::CheckVideoAd);
}

}  // namespace SandwichStack

SNACKBOX_REGISTER(SandwichStack::UIManager, "SandwichStack.UIManager");
