/*
 * Runs the sandwich scene as a small state machine kept in three flags. Play and Next set playing,
 * and a win or a loss clears it. A win stores the level and sets praising until the delayed
 * ShowPraiseText opens the complete panel. Next then turns the stored number into a level object,
 * either directly or by a random pick, and hands it to the level manager. onStarted has to run
 * first, because it publishes instance, reads the stored number and sizes the list of levels
 * already shown.
 */
#include "sandwich/UIManager.h"

#include <string>

#include "core/Registration.h"
#include "sandwich/SwipeController.h"
#include "shell/AdsManager.h"
#include "shell/Feedback.h"
#include "shell/Sandwich/SoundManager.h"
#include "shell/SkipLevelOnVideo.h"

namespace Sandwich {

core::Ref<UIManager> UIManager::instance;

namespace {

// A scene running without an ad manager simply shows no advert.
void showInterstitial() {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
}

}  // namespace

void UIManager::onStarted() {
    instance = this;
    playedNumber = core::settings().getInt(LevelManager::kLevelNumberKey, 0);
    playedThisVisit.assign(LM->LevelObjects.size(), false);
    // The level already on screen counts as shown, so a later random pick is told about it.
    markPlayed(LM->currentLevel);
}

// An index outside the list, such as -1 or one equal to the number of level objects, is ignored
// instead of being written past the vector.
void UIManager::markPlayed(int levelIndex) {
    if (levelIndex >= 0 && levelIndex < static_cast<int>(playedThisVisit.size()))
        playedThisVisit[static_cast<std::size_t>(levelIndex)] = true;
}

void UIManager::Play() {
    // Delayed calls name their target by string, so renaming CheckVideoAd or ShowPraiseText means
    // changing the string here or in ShowGameComplete, and the entry in describe.
    callLater("CheckVideoAd", kCheckVideoAdDelay);
    playing = true;
    menuPanel->setActive(false);
    gamePanel->setActive(true);
    gameComplete->setActive(false);
    gameOver->setActive(false);
    showSkipSlot(true);
}

void UIManager::Next() {
    praiseText->setActive(false);
    // The praise may still be showing: the next win switches its confetti on afresh.
    confettiParticles->setActive(false);
    menuPanel->setActive(false);
    gamePanel->setActive(true);
    gameComplete->setActive(false);
    gameOver->setActive(false);
    // A skip may come mid-fold or during the praise: the slice in the air and
    // the pending complete panel belong to the level being left.
    stopFoldsInFlight();
    praising = false;
    playing = true;
    showSkipSlot(true);
    auto settings = core::settings();
    // A win has already stored the next number, so only a level left without a win adds one here.
    // With 4 on screen, both ways leave 5 stored and the label reads "Level 6". The flag is
    // cleared after this test, ready for the next level.
    if (!wonStored)
        settings.setInt(LevelManager::kLevelNumberKey,
                        core::plusOne(settings.getInt(LevelManager::kLevelNumberKey, 0)));
    wonStored = false;
    playedNumber = settings.getInt(LevelManager::kLevelNumberKey);
    levelDisplayText->setText("Level " + std::to_string(core::plusOne(playedNumber)));
    level = playedNumber;
    // With 10 level objects, stored number 9 selects object 9 directly, while 10 and above go to
    // the pick. Only level changes then; playedNumber and the label keep counting upwards.
    if (level >= static_cast<int>(LM->LevelObjects.size()))
        level = LevelManager::pickPlayable(core::engine().random(), playedThisVisit);
    if (level < 0) {
        // Every level of this visit is spent: a fresh copy of the scene has them all again.
        core::engine().loadScene(core::engine().activeSceneIndex());
        return;
    }
    LM->CheckLevelToBePlayed(level);
    markPlayed(level);
    progressBarObject->bar->setValue(0);
}

void UIManager::storeWonLevel() {
    if (wonStored) return;
    wonStored = true;
    // Adds to the number on screen, not to the stored one, and wonStored stops a second call for
    // the same level.
    core::settings().setInt(LevelManager::kLevelNumberKey, core::plusOne(playedNumber));
}

void UIManager::showSkipSlot(bool shown) {
    if (skipSlot) skipSlot->setActive(shown);
}

void UIManager::stopFoldsInFlight() {
    for (SwipeController* fold : core::engine().findAll<SwipeController>()) fold->CancelFold();
}

void UIManager::Restart() { core::engine().loadScene(core::engine().activeSceneIndex()); }

void UIManager::Home() {
    core::engine().loadScene(kLauncherBuildIndex);
    showInterstitial();
}

// Stores nothing, so a Restart after a loss reads the same level number again.
void UIManager::ShowGameOver() {
    playing = false;
    menuPanel->setActive(false);
    gamePanel->setActive(false);
    gameComplete->setActive(false);
    gameOver->setActive(true);
    showInterstitial();
}

void UIManager::ShowGameComplete() {
    storeWonLevel();
    praising = true;
    playing = false;
    showSkipSlot(false);
    SoundAndVibrationEffects();
    praiseText->setActive(true);
    callLater("ShowPraiseText", kPraiseSeconds);
    shell::burstConfetti(*confettiParticles);
}

void UIManager::ShowPraiseText() {
    // A skip during the praise has already moved on to the next level.
    if (!praising) return;
    praising = false;
    showInterstitial();
    confettiParticles->setActive(false);
    menuPanel->setActive(false);
    gamePanel->setActive(false);
    gameComplete->setActive(true);
    gameOver->setActive(false);
    praiseText->setActive(false);
    // The ending is chosen by the final count: 1 gives " layer", while 0 or 5 gives " layers".
    if (layersText) shell::countUp(*layersText, finishedLayers, "", finishedLayers == 1 ? " layer" : " layers");
}

void UIManager::SoundAndVibrationEffects() {
    if (SoundManager::instance) SoundManager::instance->PlaySound(1);
    if (auto* haptics = core::engine().findFirst<core::HapticsController>()) haptics->success();
}

void UIManager::CheckVideoAd() {
    if (auto* skip = core::engine().findFirst<SkipLevelOnVideo>()) skip->gameStart = true;
}

void UIManager::describe(core::TypeBuilder<UIManager>& t) {
    t.field("menuPanel", &UIManager::menuPanel)
        .field("gamePanel", &UIManager::gamePanel)
        .field("gameComplete", &UIManager::gameComplete)
        .field("gameOver", &UIManager::gameOver)
        .field("confettiParticles", &UIManager::confettiParticles)
        .field("praiseText", &UIManager::praiseText)
        .field("level", &UIManager::level)
        .field("LM", &UIManager::LM)
        .field("levelDisplayText", &UIManager::levelDisplayText)
        .field("progressBarObject", &UIManager::progressBarObject)
        .field("layersText", &UIManager::layersText)
        .field("skipSlot", &UIManager::skipSlot)
        .op("Play", &UIManager::Play)
        .op("Next", &UIManager::Next)
        .op("Restart", &UIManager::Restart)
        .op("Home", &UIManager::Home)
        .op("ShowGameOver", &UIManager::ShowGameOver)
        .op("ShowGameComplete", &UIManager::ShowGameComplete)
        .op("ShowPraiseText", &UIManager::ShowPraiseText)
        .op("SoundAndVibrationEffects", &UIManager::SoundAndVibrationEffects)
        .op("CheckVideoAd", &UIManager::CheckVideoAd);
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::UIManager, "Sandwich.UIManager");
