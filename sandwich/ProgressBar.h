#pragma once
// The level's progress bar: every fold that starts pushes the slider on.
#include "core/Game.h"

namespace Sandwich {

class ProgressBar : public core::Component {
public:
    core::Ref<core::UISlider> bar;

    // Adds `value`, or a whole 1 when it is above 0.95.
    void SetMaxValue(float value);
    void HandleLevelPortionComplete();

    static void describe(core::TypeBuilder<ProgressBar>& t);
};

}  // namespace Sandwich
