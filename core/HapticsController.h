#pragma once
// The haptics controller object of a scene: games find it by a scene search
// (findFirst<core::HapticsController>()) or through `instance`, and skip
// haptics when it is absent.
#include "core/Component.h"
#include "core/Describe.h"

namespace core {

class HapticsController : public Component {
public:
    // The controller created most recently and still alive.
    static Ref<HapticsController> instance;

    void vibrate();
    void lightImpact();
    void success();

protected:
    void onCreated() override { instance = this; }

public:
    static void describe(TypeBuilder<HapticsController>& t);
};

}  // namespace core
