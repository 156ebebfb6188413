#pragma once
// A cream droplet that sticks to the waffle or to cream where it lands.
#include "core/Component.h"
#include "core/Registry.h"

namespace SandwichStack {

class Droplets : public core::Component {
public:
    void onTriggerEntered(core::Collider& other) override;
    static void describe(core::TypeBuilder<Droplets>& t);
};

}  // namespace SandwichStack
