#pragma once
// A sticker: travels along its own z axis until a cup catches it, and is
// removed once it has dropped below its spawner.
#include <memory>
#include <vector>

#include "core/Game.h"

class stickCtr : public core::Component {
public:
    float speed = 0;
    bool stickmove = false;
    std::vector<core::Color> clr;
    std::vector<std::shared_ptr<core::Sprite>> spr;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<stickCtr>& t);
};
