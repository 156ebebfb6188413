/*
 * Drives the panels, level number and cash display around one run. onStarted dresses the scene and
 * records the stored cash, and startgame sets the runner going. A loss arrives as loseGame, which
 * onFrame turns into one lsgame sequence; a win arrives through levelWon, which stores the next
 * level. Retry and next level both reload the active scene, so progress between runs is carried by
 * the stored level and cash.
 */
#include "coffee/UiManager.h"

#include "core/Registration.h"

#include "coffee/PlayerTigger.h"
#include "coffee/gamemanager.h"
#include "coffee/playerCtr.h"
#include "shell/LinkOpening.h"
#include "shell/AdsManager.h"
#include "shell/SkipLevelSteps.h"
#include "shell/SoundManager.h"

core::Ref<UiManager> UiManager::instance;

namespace {
constexpr float kLoseSoundDelay = 0.5f;
constexpr float kLosePanelDelay = 1.2f;
constexpr int kRewardCash = 50;
constexpr const char* kStorePage = "market://details?id=";

void reloadLevel() { core::engine().loadScene(core::engine().activeSceneIndex()); }
}  // namespace

void UiManager::onCreated() {
    // The first instance keeps the place; one created while it is still set leaves it alone.
    if (!instance) instance = this;
}

void UiManager::onStarted() {
    core::Random& random = core::engine().random();
    core::engine().setSky(core::at(skb, random.range(0, static_cast<int>(skb.size()))));
    // Drawn once, outside the loop, so all materials in mats get the same texture.
    const int k = random.range(0, static_cast<int>(txts.size()));
    for (auto& material : mats) {
        // An empty shared_ptr does no check of its own, and writing through it would be undefined
        // behaviour.
        if (!material) core::throwMissingReference("unset material");
        material->texture = core::at(txts, k);
    }
    LevelText->setText("Level " + std::to_string(core::plusOne(gamemanager::instance->getLevel())));
    Player = core::engine().findWithTag("Player");
    // Baseline that levelWon subtracts to get the run's earnings, so it has to be read before the
    // first pickup raises the stored total.
    cashAtStart = core::settings().getInt("TotalCash");
}

void UiManager::onFrame() {
    if (loseGame && !onetime) {
        // Nothing here clears loseGame, so without this latch each later frame would start another
        // lose sequence.
        onetime = true;
        startSequence(lsgame(), "lsgame");
    }
}

core::Sequence UiManager::lsgame() {
    co_await core::wait(kLoseSoundDelay);
    if (SoundManager::instance) SoundManager::instance->Play("lose");
    co_await core::wait(kLosePanelDelay);
    // Reached no sooner than 1.7 s into the sequence: 0.5 s up to the sound and 1.2 s more up to
    // the panel.
    shell::setSkipLevelArmed(false);
    gameplaypanel->setActive(false);
    losepanel->setActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
}

void UiManager::startgame() {
    startpanel->setActive(false);
    gameplaypanel->setActive(true);
    // Player comes from the tag lookup in onStarted, which has to run before this.
    core::Ref<playerCtr>(Player->getComponent<playerCtr>())->gamerun = true;
    shell::setSkipLevelArmed(true);
}

void UiManager::btn_retry() {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
    reloadLevel();
}

void UiManager::nextlvl() {
    // With level 3 stored, levelWon writes 4 and this step is skipped; without the check the
    // button would go on to write 5.
    if (!wonStored) {
        gamemanager& progress = *gamemanager::instance;
        progress.setLevel(core::plusOne(progress.getLevel()));
    }
    reloadLevel();
}

void UiManager::levelWon() {
    if (wonStored) return;
    // Latched before the level is raised, so a repeated call cannot raise it twice.
    wonStored = true;
    gamemanager& progress = *gamemanager::instance;
    progress.setLevel(core::plusOne(progress.getLevel()));
    // Sales and cash pickups are all behind the runner by now: the win panel
    // shows what the cups gathered and filled brought in.
    if (runEarnings) {
        // With 120 stored at the start, 165 now and 3 cups sold, the line reads "3 cups served:
        // +45 $".
        const int earned = core::settings().getInt("TotalCash") - cashAtStart;
        runEarnings->setText(std::to_string(cupsServed) + (cupsServed == 1 ? " cup" : " cups") + " served: +" +
                             std::to_string(earned) + " $");
    }
}

// The reason line is optional: without one the panel just says "Spilled!".
void UiManager::spilledOn(const std::string& what) {
    if (spillReason) spillReason->setText("Your cup ran into " + what + ".");
}

void UiManager::ClaimReward() {
    if (!AdsManager::instance || !AdsManager::instance->isRewardedAdAvailable()) return;
    AdsManager::instance->ShowRewardedAd();
    core::GameSettings stored = core::settings();
    stored.setInt("TotalCash", stored.getInt("TotalCash") + kRewardCash);
    // The counter text does not follow the settings by itself, so it is redrawn where a
    // PlayerTigger exists.
    if (PlayerTigger::_PlayerTigger) PlayerTigger::_PlayerTigger->showStoredCash();
}

void UiManager::openrate(const std::string& packageName) { shell::openLink(kStorePage + packageName); }

void UiManager::GiveReward() { core::log::info("ads"); }

void UiManager::Home() { core::engine().loadScene(0); }

void UiManager::describe(core::TypeBuilder<UiManager>& t) {
    t.field("LevelText", &UiManager::LevelText)
        .field("Player", &UiManager::Player)
        .field("skb", &UiManager::skb)
        .field("startpanel", &UiManager::startpanel)
        .field("gameplaypanel", &UiManager::gameplaypanel)
        .field("losepanel", &UiManager::losepanel)
        .field("winpanel", &UiManager::winpanel)
        .field("mats", &UiManager::mats)
        .field("txts", &UiManager::txts)
        .field("loseGame", &UiManager::loseGame)
        .field("onetime", &UiManager::onetime)
        .field("effectwin", &UiManager::effectwin)
        .field("spillReason", &UiManager::spillReason)
        .field("runEarnings", &UiManager::runEarnings)
        .op("startgame", &UiManager::startgame)
        .op("btn_retry", &UiManager::btn_retry)
        .op("nextlvl", &UiManager::nextlvl)
        .op("ClaimReward", &UiManager::ClaimReward)
        .op("openrate", &UiManager::openrate)
        .op("GiveReward", &UiManager::GiveReward)
        .op("Home", &UiManager::Home);
}

SNACKBOX_REGISTER(UiManager, "UiManager");
