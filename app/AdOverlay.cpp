/*
 * Draws the advert the SDK reports and ends a rewarded one by itself. update keeps two clocks, one
 * for the card's colour and one for the wait after the reward. draw reads the SDK's state afresh,
 * takes its rectangles from AdLayout::current and follows isRewardStyle and isClosable for what to
 * show.
 */
#include "app/AdOverlay.h"

#include <cmath>
#include <string>

#include "app/AdLayout.h"
#include "harness/SimulatedAdSdk.h"

namespace app {

namespace {

Rect2D toRect(const core::ScreenRect& r) { return {r.min.x, r.min.y, r.size.x, r.size.y}; }

}  // namespace

void AdOverlay::update(core::EngineHost& engine, float seconds) {
    auto* sdk = core::SimulatedAdSdk::find(engine);
    if (!sdk || !sdk->showing()) {
        // Both clocks start from zero for the next advert once an update finds none showing.
        sinceReward_ = shownFor_ = 0;
        return;
    }
    shownFor_ += seconds;
    if (!sdk->rewardGranted()) return;
    // Counts only once the reward is granted: with steps of 0.25 s the fourth such update reaches
    // 1 s and closes the advert.
    sinceReward_ += seconds;
    if (sinceReward_ >= kCloseAfterReward) {
        sinceReward_ = 0;
        sdk->closeAdvert();
    }
}

void AdOverlay::draw(core::EngineHost& engine, Batch2D& batch) {
    auto* sdk = core::SimulatedAdSdk::find(engine);
    if (!sdk) return;
    AdLayout l = AdLayout::current();
    core::Vec2 s = core::UIRect::screenScale();
    // The smaller scale keeps text from outgrowing the tighter axis when the two differ.
    float ts = std::min(s.x, s.y);
    if (sdk->bannerVisible() && !sdk->showing()) {
        core::Color bg = sdk->bannerBackground();
        Rect2D banner = toRect(l.banner);
        // A background with no alpha would not show, so it is drawn opaque.
        batch.quad(banner, {bg.r, bg.g, bg.b, bg.a > 0 ? bg.a : 1}, white_);
        Rect2D inner{banner.x + 4, banner.y + 4, banner.width - 8, banner.height - 8};
        batch.quad(inner, {0.95f, 0.95f, 0.9f, 1}, white_);
        text_.draw(batch, "Advertisement", inner, {28 * ts, {0.2f, 0.2f, 0.25f, 1}, TextAlign::Center, false});
    }
    if (auto format = sdk->showing()) {
        batch.quad(toRect(l.screen), {0.05f, 0.05f, 0.08f, 0.92f}, white_);
        // A slowly shifting card, so the advert reads as playing.
        float hue = shownFor_ * 0.6f;
        // The phases 2.1 and 4.2 are about a third of a turn apart, so the channels peak in turn;
        // red runs from 0.2 to 0.9 and none leaves 0..1.
        glm::vec4 colour{0.55f + 0.35f * std::sin(hue), 0.45f + 0.3f * std::sin(hue + 2.1f),
                         0.6f + 0.3f * std::sin(hue + 4.2f), 1};
        Rect2D card = toRect(l.card);
        batch.quad(card, colour, white_);
        Rect2D titleRect{card.x, card.y + card.height * 0.55f, card.width, card.height * 0.3f};
        text_.draw(batch, *format == core::AdFormat::Interstitial ? "Advertisement" : "Rewarded video", titleRect,
                   {44 * ts, {1, 1, 1, 1}, TextAlign::Center, true});
        Rect2D bodyRect{card.x, card.y + card.height * 0.3f, card.width, card.height * 0.2f};
        text_.draw(batch, "Tap the advert to learn more", bodyRect,
                   {30 * ts, {1, 1, 1, 0.9f}, TextAlign::Center, true});
        Rect2D close = toRect(l.close);
        if (isRewardStyle(*sdk)) {
            // Rounded up, so 2.3 s left reads 3 and 0 does not show while time remains.
            std::string status =
                sdk->rewardGranted()
                    ? "Reward granted"
                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(sdk->rewardCountdown())));
            Rect2D statusRect{0, close.y, toRect(l.screen).width, close.height};
            text_.draw(batch, status, statusRect, {36 * ts, {1, 1, 1, 1}, TextAlign::Center, false});
        }
        if (isClosable(*sdk)) {
            batch.quad(close, {1, 1, 1, 0.9f}, white_);
            text_.draw(batch, "X", close, {48 * ts, {0.1f, 0.1f, 0.12f, 1}, TextAlign::Center, false});
        }
    }
    batch.flush();
}

}  // namespace app
