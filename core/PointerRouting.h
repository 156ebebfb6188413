#pragma once
// Presses of the primary pointer on colliders: when the pointer goes down, the
// main camera's ray through it picks the nearest collider, and that collider's
// object gets onPointerPressed; then onPointerDragged on each held frame in
// which the pointer moved, and onPointerReleased when the press ends, both on
// the pressed object wherever the pointer is by then. The hooks run on every
// component of the object, before the frame's Started and Frame hooks.
#include <functional>

#include "core/Engine.h"

namespace core {

class PointerRouting : public Subsystem {
public:
    // The engine's routing, created when first asked for.
    static PointerRouting& in(Engine& engine);

    explicit PointerRouting(Engine& engine) : engine_(engine) {}

    // Set by the UI: true when a widget takes the press at this screen point
    // (pixels, origin bottom-left), so the world never sees that press.
    std::function<bool(Vec2)> uiTakesPress;

    // The object the current press went down on, or null.
    GameObject* pressedObject() const { return pressed_.getOrNull(); }

    void beginFrame() override;

private:
    void press(Vec2 at);
    void release();
    void notify(void (Component::*hook)(), const char* name);

    Engine& engine_;
    Ref<GameObject> pressed_;
};

}  // namespace core
