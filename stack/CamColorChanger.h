#pragma once
// Gives the camera a random background colour from a list.
#include <vector>

#include "core/Game.h"

namespace SandwichStack {

class CamColorChanger : public core::Component {
public:
    std::vector<core::Color> color;

    void onStarted() override;
    static void describe(core::TypeBuilder<CamColorChanger>& t);

private:
    core::Ref<core::Camera> cam;
};

}  // namespace SandwichStack
