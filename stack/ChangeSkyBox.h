#pragma once
// Picks one of the level's skies at random.
#include <memory>
#include <vector>

#include "core/Game.h"

namespace SandwichStack {

class ChangeSkyBox : public core::Component {
public:
    std::vector<std::shared_ptr<core::SkyMaterial>> skyBoxes;

    void onStarted() override;
    static void describe(core::TypeBuilder<ChangeSkyBox>& t);
};

}  // namespace SandwichStack
