#pragma once
// Scrolls the texture of its object's renderer sideways with game time.
#include "core/Game.h"

class textureMove : public core::Component {
public:
    // Texture widths per second.
    float scrollSpeed = 0.5f;
    core::Ref<core::MeshRenderer> rend;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<textureMove>& t);
};
