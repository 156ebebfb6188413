#pragma once
// A cream droplet that sticks to the waffle or to cream where it lands.
// Cream still in the air is no surface, and a droplet that misses the stack
// is removed once it has fallen below the road.
#include "core/Game.h"

namespace SandwichStack {

class Droplets : public core::Component {
public:
    void onTriggerEntered(core::Collider& other) override;
    void onFrame() override;
    bool landed() const { return stuck; }
    static void describe(core::TypeBuilder<Droplets>& t);

private:
    bool stuck = false;
};

}  // namespace SandwichStack
