// expect: builds
// What a game does through its facade: find, read a clip, keep a setting, destroy.
#include "core/Game.h"

void playFair() {
    auto& engine = core::engine();
    if (auto* camera = engine.findFirst<core::Camera>()) {
        auto clip = engine.assets().clip("ui_tap");
        core::settings().setInt("Seen", clip ? 1 : 0);
        core::log::info(camera->gameObject().path());
        engine.destroy(camera->gameObject());
    }
}
