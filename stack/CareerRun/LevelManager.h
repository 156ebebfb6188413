#pragma once
// Activates the level layout that the stored level number names.
#include <vector>

#include "core/Game.h"

namespace CareerRun {

class LevelManager : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> levels;

    void onStarted() override;
    void LoadLevel();
    static void describe(core::TypeBuilder<LevelManager>& t);
};

}  // namespace CareerRun
