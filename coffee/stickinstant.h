#pragma once
// Drops stickers from a small patch around itself, about ten a second.
#include "core/Game.h"

class stickinstant : public core::Component {
public:
    core::TemplateRef stick;
    float timerinst = 0.1f;

    void onFrame() override;
    static void describe(core::TypeBuilder<stickinstant>& t);
};
