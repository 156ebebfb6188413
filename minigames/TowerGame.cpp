#include "minigames/TowerGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/JengaControl.h"
#include "minigames/LastPressedBlock.h"
#include "shell/Feedback.h"

void TowerGame::onStarted() {
    fallen_ = false;
    fellPanel->setActive(false);
}

int TowerGame::height() const {
    float top = 0;
    for (const auto& block : tower->gameObject().children()) {
        auto* body = block->getComponent<core::Rigidbody>();
        if (!body || body->isKinematic) continue;  // on its way up, or not a body at all
        top = std::max(top, block->transform().localPosition().y + layerHeight / 2);
    }
    return static_cast<int>(std::lround(top / layerHeight));
}

bool TowerGame::hasStoodHigh(const core::GameObject& block) const {
    return std::any_of(stoodHigh_.begin(), stoodHigh_.end(), [&](const auto& r) { return r.getOrNull() == &block; });
}

void TowerGame::onFrame() {
    if (placeButton) placeButton->interactable = LastPressedBlock::picked() && !fallen_;
    if (fallen_) return;
    for (const auto& child : tower->gameObject().children()) {
        core::GameObject& block = *child;
        float y = block.transform().localPosition().y;
        if (y > layerHeight && !hasStoodHigh(block)) stoodHigh_.emplace_back(&block);
        // Off the table's edge: it will never touch the top, but it has fallen all the same.
        if (y < 0 && hasStoodHigh(block)) return fall();
    }
    int now = height();
    if (now == shownHeight_) return;
    shownHeight_ = now;
    auto& settings = core::engine().settings();
    int best = std::max(now, settings.getInt(kBestKey));
    if (best != settings.getInt(kBestKey)) settings.setInt(kBestKey, best);
    heightText->setText("Height: " + std::to_string(now));
    bestText->setText("Best: " + std::to_string(best));
}

void TowerGame::onCollisionBegan(const core::Contact& contact) {
    if (fallen_ || !contact.gameObject) return;
    if (contact.gameObject->getComponent<JengaControl>() && hasStoodHigh(*contact.gameObject)) fall();
}

void TowerGame::fall() {
    fallen_ = true;
    core::log::info("Tower fell");
    shell::playSound("tower_fall");
    shell::shakeCamera(1.5f, 0.5f);
    fellPanel->setActive(true);
}

void TowerGame::TryAgain() { core::engine().loadScene(core::engine().activeSceneIndex()); }

void TowerGame::describe(core::TypeBuilder<TowerGame>& t) {
    t.field("tower", &TowerGame::tower)
        .field("heightText", &TowerGame::heightText)
        .field("bestText", &TowerGame::bestText)
        .field("fellPanel", &TowerGame::fellPanel)
        .field("placeButton", &TowerGame::placeButton)
        .field("layerHeight", &TowerGame::layerHeight)
        .op("TryAgain", &TowerGame::TryAgain);
}

SNACKBOX_REGISTER(TowerGame, "TowerGame");
