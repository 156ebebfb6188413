#include "core/PointerRouting.h"

#include "core/Collider.h"
#include "core/Physics.h"

namespace core {

PointerRouting& PointerRouting::in(Engine& engine) {
    if (auto* existing = engine.findService<PointerRouting>()) return *existing;
    return engine.addService(std::make_unique<PointerRouting>(engine));
}

void PointerRouting::beginFrame() {
    const Input& input = engine_.input();
    bool held = input.pointerHeld();
    // Both flags in one frame: a release then a new press if the pointer is
    // held now, otherwise a press released at once.
    if (input.pointerReleased() && held) release();
    if (input.pointerWentDown())
        press(input.pointerPosition());
    else if (held && input.pointerMovedThisFrame())
        notify(&Component::onPointerDragged, "onPointerDragged");
    if (input.pointerReleased() && !held) release();
}

void PointerRouting::press(Vec2 at) {
    pressed_ = nullptr;
    if (uiTakesPress && uiTakesPress(at)) return;
    auto* physics = engine_.findService<Physics>();
    if (!physics) return;
    auto hit = physics->raycastFromScreen(at);
    if (!hit) return;
    pressed_ = &hit->collider->gameObject();
    notify(&Component::onPointerPressed, "onPointerPressed");
}

void PointerRouting::release() {
    notify(&Component::onPointerReleased, "onPointerReleased");
    pressed_ = nullptr;
}

void PointerRouting::notify(void (Component::*hook)(), const char* name) {
    GameObject* obj = pressed_.getOrNull();
    if (!obj) return;
    std::size_t count = obj->components().size();
    for (std::size_t i = 0; i < count && i < obj->components().size(); ++i) {
        // A hook may deactivate or destroy the object; the rest then hear nothing.
        if (!obj->alive() || !obj->activeInHierarchy()) return;
        Component* c = obj->components()[i].get();
        if (c->alive()) engine_.guarded(*c, name, [c, hook] { (c->*hook)(); });
    }
}

}  // namespace core
