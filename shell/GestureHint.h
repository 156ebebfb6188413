#pragma once
// A hand that mimes a game's gesture (a tap, a swipe, a drag) over the play
// until the player's first touch, on that game's first play only: the first
// press that starts after the hand shows stores "HintSeen" + game as 1 and
// hides it, and from then on it never shows again. The hand takes no
// presses, so the touch that hides it still plays.
#include <string>
#include <vector>

#include "core/Game.h"

enum class HintGesture { Tap, Swipe, Drag };

class GestureHint : public core::Component {
public:
    std::string game;  // the stored key is "HintSeen" + game
    HintGesture gesture = HintGesture::Tap;
    core::Vec2 from{0, 0};            // the fingertip's UIRect offsets, reference pixels
    core::Vec2 to{0, 0};              // a swipe's or a drag's far end
    float period = 1.6f;              // seconds of one mime
    core::Ref<core::UIImage> ripple;  // optional: the ring a tap leaves

    std::string seenKey() const { return "HintSeen" + game; }

    void onEnabled() override;
    void onFrame() override;

    static void describe(core::TypeBuilder<GestureHint>& t);

private:
    void mime(float u);
    void fade(float alpha);
    void collectImages(core::GameObject& o);
    std::vector<std::pair<core::Ref<core::UIImage>, float>> images_;  // with their own alpha
    float elapsed_ = 0;
    bool armed_ = false;  // the pointer was up since the hand showed
};

SNACKBOX_ENUM(HintGesture, {HintGesture::Tap, "tap"}, {HintGesture::Swipe, "swipe"}, {HintGesture::Drag, "drag"});
