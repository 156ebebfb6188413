#pragma once
// The stack runner's screens and stored level counters: start, HUD, win and
// lose panels, the level and score labels, the next-item preview and every
// scene change of the game.
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"

namespace SandwichStack {

class UIManager : public core::Component {
public:
    // What `Next` loads: the loading scene, which holds the Loader.
    static constexpr int kLoadingScene = 2;
    // The level scenes are build indices 1 to this one, the loading scene left out.
    static constexpr int kLastLevelScene = 4;

    core::Ref<core::GameObject> HUD;
    core::Ref<core::UIText> NextItemNameTxt;
    std::vector<std::string> NextItemName;
    core::Ref<core::UIImage> NextItem;
    core::Ref<core::UIImage> NextItem_p;
    std::vector<std::shared_ptr<core::Sprite>> newNextItem;
    std::vector<std::shared_ptr<core::Sprite>> newNextItem_p;
    core::Ref<core::GameObject> Win;
    core::Ref<core::GameObject> Lose;
    core::Ref<core::GameObject> Tutorial;
    // The number of layouts of each level scene.
    int totalLevels = 0;
    core::Ref<core::UIText> levelNoCount;
    core::Ref<core::UIText> CountTxt;
    // The lose panel's lines saying what happened and what it cost; each left
    // as it is when unset.
    core::Ref<core::UIText> LoseWhy;
    core::Ref<core::UIText> LoseCount;
    // Optional: on the win panel, the pile's pieces as coins flying in and counted up.
    core::Ref<core::UIText> rewardText;
    bool winner = false;
    bool loser = false;
    bool isFinish = false;
    bool resetPrefs = false;
    bool play = false;

    void onStarted() override;
    void onFrame() override;

    void StartGame();
    void Next();
    void Again();
    void SandwichLoad();
    void Play();
    // Writes which obstacle took the last piece and how many pieces obstacles took.
    void explainLoss(const std::string& hazard, int piecesLost);
    static void describe(core::TypeBuilder<UIManager>& t);

private:
    void showReward();
    bool once = false;

    void CheckVideoAd();
    // The first sequence to show a result panel asks for the advert.
    void requestResultAdvert();
    core::Sequence Delay();
    core::Sequence SpriteFill();
};

}  // namespace SandwichStack
