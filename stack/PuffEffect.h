#pragma once
// A short-lived puff: swells for `lifetime` seconds, then removes itself, so
// the clouds of every pickup do not pile up along the track.
#include "core/Game.h"

namespace SandwichStack {

class PuffEffect : public core::Component {
public:
    float lifetime = 0.4f;
    float growth = 2;  // scale gained per second

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<PuffEffect>& t);
};

}  // namespace SandwichStack
