/*
 * Places the simulated adverts in reference units, scales them to screen pixels and decides what a
 * press on them does. pressAdvert asks the SDK for its state and tests the same rectangles that
 * AdOverlay draws, so the two agree.
 */
#include "app/AdLayout.h"

#include "harness/SimulatedAdSdk.h"

namespace app {

namespace {

core::ScreenRect scaled(float x, float y, float w, float h) {
    core::Vec2 s = core::UIRect::screenScale();
    return {{x * s.x, y * s.y}, {w * s.x, h * s.y}};
}

}  // namespace

AdLayout AdLayout::current() {
    // On a screen taller than 9:16 the card stays centred and the close button in the corner.
    core::Vec2 reference = core::UIRect::referenceSize();
    // With 320 extra units of height the card starts at y 380 and the close button at 1470.
    float extra = reference.y - core::UIRect::kReferenceSize.y;
    return {scaled(0, 0, reference.x, reference.y), scaled(60, 220 + extra / 2, 600, 840),
            scaled(600, 1150 + extra, 90, 90), scaled(0, 0, 720, core::SimulatedAdSdk::kBannerHeight)};
}

bool isRewardStyle(const core::SimulatedAdSdk& sdk) { return sdk.rewardCountdown() > 0 || sdk.rewardGranted(); }

bool isClosable(const core::SimulatedAdSdk& sdk) { return !isRewardStyle(sdk) || sdk.rewardGranted(); }

bool pressAdvert(core::EngineHost& engine, core::Vec2 at) {
    auto* sdk = core::SimulatedAdSdk::find(engine);
    if (!sdk) return false;
    AdLayout l = AdLayout::current();
    if (sdk->showing()) {
        if (isClosable(*sdk) && l.close.contains(at))
            sdk->closeAdvert();
        else if (l.card.contains(at))
            sdk->clickAdvert();
        // A full-screen advert takes every press, even one that hits neither rectangle or comes
        // during the countdown.
        return true;
    }
    if (sdk->justClosed()) return true;
    return sdk->bannerVisible() && l.banner.contains(at);
}

}  // namespace app
