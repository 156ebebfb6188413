#pragma once
// Lets a UI button hide a panel (the start panel hides itself when pressed).
#include "core/Game.h"

namespace SandwichStack {

class PanelSwitch : public core::Component {
public:
    void Hide();
    static void describe(core::TypeBuilder<PanelSwitch>& t);
};

}  // namespace SandwichStack
