#pragma once
// The block tower as a game, on the table's top: shows how many layers the
// tower stands (and the best kept in the settings under "TowerBest"), and
// ends the game with the fell panel once a block that has stood above the
// first layer touches the table or drops below its top. Its place button is
// lit only while a block waits to be placed, so a first tap on it is answered
// by its look rather than by nothing.
#include <vector>

#include "core/Game.h"

class TowerGame : public core::Component {
public:
    static constexpr const char* kBestKey = "TowerBest";

    core::Ref<core::Transform> tower;  // its children are the blocks
    core::Ref<core::UIText> heightText;
    core::Ref<core::UIText> bestText;
    core::Ref<core::GameObject> fellPanel;
    core::Ref<core::UIButton> placeButton;
    float layerHeight = 0.5f;

    void onStarted() override;
    void onFrame() override;
    void onCollisionBegan(const core::Contact& contact) override;
    // Builds the tower afresh: the scene loads again.
    void TryAgain();

    bool fallen() const { return fallen_; }
    // Layers from the table to the top of the highest block at rest.
    int height() const;
    static void describe(core::TypeBuilder<TowerGame>& t);

private:
    bool hasStoodHigh(const core::GameObject& block) const;
    void fall();

    std::vector<core::Ref<core::GameObject>> stoodHigh_;  // blocks seen above the first layer
    int shownHeight_ = -1;
    bool fallen_ = false;
};
