#pragma once
// The sandwich scene's screens and buttons: start menu, play, praise and
// confetti, the complete and failed panels, next level in place, restart and
// home, and where interstitials are asked for.
#include <vector>

#include "core/Game.h"
#include "sandwich/LevelManager.h"
#include "sandwich/ProgressBar.h"

namespace Sandwich {

class UIManager : public core::Component {
public:
    core::Ref<core::GameObject> menuPanel;
    core::Ref<core::GameObject> gamePanel;
    core::Ref<core::GameObject> gameComplete;
    core::Ref<core::GameObject> gameOver;
    core::Ref<core::GameObject> confettiParticles;
    core::Ref<core::GameObject> praiseText;
    static core::Ref<UIManager> instance;
    // The level object chosen by the last Next.
    int level = 0;
    core::Ref<LevelManager> LM;
    core::Ref<core::UIText> levelDisplayText;
    core::Ref<ProgressBar> progressBarObject;
    // Optional: counts the finished sandwich's layers up on the complete panel.
    core::Ref<core::UIText> layersText;
    int finishedLayers = 0;
    // Holds the skip button: hidden from the win until the next level, so a
    // won level cannot be skipped (and a video spent) during the praise.
    core::Ref<core::GameObject> skipSlot;

    static constexpr float kCheckVideoAdDelay = 1;
    static constexpr float kPraiseSeconds = 2;
    static constexpr int kLauncherBuildIndex = 0;

    void onStarted() override;

    void Play();
    void Next();
    void Restart();
    void Home();
    void ShowGameOver();
    void ShowGameComplete();
    void ShowPraiseText();
    void SoundAndVibrationEffects();
    void CheckVideoAd();

    // The stored number of the level on screen (zero-based).
    int playedLevelNumber() const { return playedNumber; }
    // From Play or Next until the level is won or lost: the start menu waits
    // for Play, so no slice folds before it.
    bool inPlay() const { return playing; }
    // True unless the scene's UI manager waits for Play or has ended the
    // level; a scene without one has no start menu to wait for.
    static bool levelInPlay() { return !instance || instance->inPlay(); }

    static void describe(core::TypeBuilder<UIManager>& t);

private:
    // A won level is stored as passed at once, so no way out of it loses the
    // win; Next then moves on without adding again.
    void storeWonLevel();
    void stopFoldsInFlight();
    void showSkipSlot(bool shown);
    void markPlayed(int levelIndex);

    int playedNumber = 0;
    // By level object: shown since the scene loaded, so its slices may have
    // moved and it cannot be played again in this visit.
    std::vector<bool> playedThisVisit;
    bool wonStored = false;
    bool praising = false;
    bool playing = false;
};

}  // namespace Sandwich
