#pragma once
// The finished sandwich shows itself off: it swings half a turn back and forth
// and bobs up to height 5, for ever. Sits disabled on a slice that a sandwich
// is built on and starts when the level is won.
#include "core/Game.h"

namespace Sandwich {

class ShowcaseEffect : public core::Component {
public:
    static constexpr float kSwingTurns = 0.5f;
    static constexpr float kSwingDelay = 0.4f;
    static constexpr float kBobHeight = 5;
    static constexpr float kBobDuration = 0.2f;

    void onStarted() override;

    static void describe(core::TypeBuilder<ShowcaseEffect>& t);
};

}  // namespace Sandwich
