#pragma once
// The block tower as a game, on the table's top: shows how many layers the
// tower stands (and the best kept in the settings under "TowerBest"), and
// ends the game with the fell panel once a block that has stood above the
// first layer touches the table or drops below its top. Its place button is
// lit only while a block waits to be placed, so a first tap on it is answered
// by its look rather than by nothing.
//
// Each level (stored under "TowerLevel") stands a taller tower and asks for
// three target heights above it, one star each; the third clears the level,
// and a fall after the first still lets the player move on. The block picked
// glows until it is placed; a fall names the move that brought it down and
// shows that block in red; a brace (a block with no pull) tapped flashes and
// says why it stays.
//
// By keyboard: the arrow keys pick the next or previous block of the tower
// as a tap on it would (from the top layer down, left to right, braces left
// out), and Space places the picked block on top.
#include <string>
#include <vector>

#include "core/Game.h"

class TowerGame : public core::Component {
public:
    static constexpr const char* kBestKey = "TowerBest";
    static constexpr const char* kLevelKey = "TowerLevel";
    static constexpr int kStars = 3;

    core::Ref<core::Transform> tower;  // its children are the blocks
    core::Ref<core::UIText> heightText;
    core::Ref<core::UIText> bestText;
    core::Ref<core::GameObject> fellPanel;
    core::Ref<core::UIButton> placeButton;
    float layerHeight = 0.5f;
    core::Ref<core::UIText> levelText;
    core::Ref<core::UIText> goalText;
    core::Ref<core::UIText> hintText;
    core::Ref<core::UIText> fellReason;
    core::Ref<core::UIText> fellStars;
    core::Ref<core::GameObject> fellNext;  // shown once a star is earned
    core::Ref<core::GameObject> clearedPanel;
    core::Ref<core::UIText> clearedTitle;
    core::Ref<core::UIText> clearedStars;
    core::Ref<core::AudioSource> refuseSound;
    // Layers of the first level's tower, and how many each level adds, up to `mostLayers`.
    int firstLayers = 8;
    int layersPerLevel = 2;
    int mostLayers = 12;

    void onStarted() override;
    void onFrame() override;
    void onCollisionBegan(const core::Contact& contact) override;
    // Builds the tower afresh: the scene loads again.
    void TryAgain();
    // Stores the next level and builds its tower.
    void NextLevel();

    // The player moved this block: the move a fall will blame.
    void noteMove(core::GameObject& block, bool placed);
    // A block that cannot be pulled was tapped.
    void refuse(core::GameObject& block);

    bool fallen() const { return fallen_; }
    int stars() const { return stars_; }
    int targetHeight(int star) const { return layers_ + 1 + star; }
    // Layers from the table to the top of the highest block at rest.
    int height() const;
    static void describe(core::TypeBuilder<TowerGame>& t);

private:
    bool hasStoodHigh(const core::GameObject& block) const;
    void fall();
    void takeOffLayersAbove(int layers);
    void showStars(int now);
    void clear();
    void light(core::GameObject* block, core::Color tint);
    int layerOf(const core::GameObject& block) const;
    void followKeys();
    void pickByKeys(int step);

    std::vector<core::Ref<core::GameObject>> stoodHigh_;  // blocks seen above the first layer
    int shownHeight_ = -1;
    bool fallen_ = false;
    bool cleared_ = false;
    int level_ = 0;
    int layers_ = 0;
    int stars_ = 0;
    std::string instructions_;  // the hint's own words, back after a brace's answer
    std::string lastMove_;
    core::Ref<core::GameObject> lastMoved_;
    // The block drawn in a tint (picked, refused or blamed) and its own colour.
    core::Ref<core::GameObject> lit_;
    core::Color litOwnColor_{1, 1, 1, 1};
    float flashLeft_ = 0;
    core::Ref<core::GameObject> keyPick_;      // the block the arrow keys picked last
    long keyPickIndex_ = 0;                    // and its place in the list then
    std::vector<core::GameObject*> pickable_;  // kept for its capacity
};
