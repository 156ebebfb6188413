#pragma once
// Draws the simulated SDK's adverts: a full-screen interstitial with a close
// button, a rewarded video with its countdown (closed automatically a moment
// after the reward), and the banner as a strip along the bottom.
#include "app/Batch2D.h"
#include "app/TextRenderer.h"
#include "core/EngineHost.h"

namespace app {

class AdOverlay {
public:
    AdOverlay(TextRenderer& text, GLuint whiteTexture) : text_(text), white_(whiteTexture) {}

    // Real seconds: closes a rewarded video a moment after its reward.
    void update(core::EngineHost& engine, float seconds);
    // Queues the overlay into a begun batch and flushes it.
    void draw(core::EngineHost& engine, Batch2D& batch);

    static constexpr float kCloseAfterReward = 1.0f;

private:
    TextRenderer& text_;
    GLuint white_;
    float sinceReward_ = 0;
    float shownFor_ = 0;
};

}  // namespace app
