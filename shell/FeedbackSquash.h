#pragma once
// A landing's squash and stretch, and a flight into place, drawn on the
// renderers of an object and its children through their draw adjustment: the
// transforms physics and the rules read never change. Started by
// shell::squash and shell::popIn; at rest every adjustment is exactly none.
#include "core/Game.h"

class FeedbackSquash : public core::Component {
public:
    float amount = 0.25f;  // the squash's depth at its deepest, a fraction of the height
    float duration = 0.35f;
    core::Vec3 flyFrom{0, 0, 0};  // world offset of the look from the object when it starts
    float flyTime = 0;            // seconds the look takes to arrive; 0: it does not fly

    void Play();
    bool playing() const { return playing_; }

    void onFrame() override;
    void onDisabled() override;

    static void describe(core::TypeBuilder<FeedbackSquash>& t);

private:
    void apply(const core::Mat4& adjust);
    static void applyTo(core::GameObject& o, const core::Mat4& adjust);
    float elapsed_ = 0;
    bool playing_ = false;
};
