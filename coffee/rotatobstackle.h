#pragma once
// An obstacle on the track; a cup that hits it asks for a burst of pieces.
#include <vector>

#include "core/Game.h"

class rotatobstackle : public core::Component {
public:
    bool onetimenail = false;
    std::vector<core::TemplateRef> nailsparts;
    core::Ref<core::Transform> tr;
    bool ras = false;

    void onFrame() override;
    static void describe(core::TypeBuilder<rotatobstackle>& t);
};
