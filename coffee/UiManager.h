#pragma once
// The coffee runner's screens: dresses the scene with a random sky and track
// texture, shows the level number, starts the run, runs the lose flow and
// answers the buttons (retry, next level, reward, rate, home).
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"

class UiManager : public core::Component {
public:
    static core::Ref<UiManager> instance;

    core::Ref<core::UIText> LevelText;
    core::Ref<core::GameObject> Player;
    std::vector<std::shared_ptr<core::SkyMaterial>> skb;
    core::Ref<core::GameObject> startpanel;
    core::Ref<core::GameObject> gameplaypanel;
    core::Ref<core::GameObject> losepanel;
    core::Ref<core::GameObject> winpanel;
    std::vector<std::shared_ptr<core::Material>> mats;
    std::vector<std::shared_ptr<core::Texture>> txts;
    bool loseGame = false;
    bool onetime = false;
    core::Ref<core::GameObject> effectwin;
    // The lose panel's line saying what the cup ran into.
    core::Ref<core::UIText> spillReason;
    // The win panel's line saying what the run earned.
    core::Ref<core::UIText> runEarnings;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void startgame();
    void btn_retry();
    void nextlvl();
    void ClaimReward();
    void openrate(const std::string& packageName);
    void GiveReward();
    void Home();
    // The level is won: it is stored as passed at once, so leaving by Home,
    // retry or a restart does not lose it; Next then does not add again.
    void levelWon();
    // The main cup ran into WHAT ("a saw"): the lose panel will say so.
    void spilledOn(const std::string& what);
    // A cup of the line was sold at the end of the run.
    void cupServed() { ++cupsServed; }

    static void describe(core::TypeBuilder<UiManager>& t);

private:
    bool wonStored = false;
    int cashAtStart = 0;
    int cupsServed = 0;
    core::Sequence lsgame();
};
