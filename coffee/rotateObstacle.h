#pragma once
// A rotating obstacle: turns 2 degrees about its own x axis every frame
// unless `ras` holds it still, and bursts when asked to.
#include <vector>

#include "core/Game.h"

class rotateObstacle : public core::Component {
public:
    bool onetimenail = false;
    std::vector<core::TemplateRef> nailsparts;
    core::Ref<core::Transform> tr;
    bool ras = false;

    void onFrame() override;
    static void describe(core::TypeBuilder<rotateObstacle>& t);
};
