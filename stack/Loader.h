#pragma once
// The loading scene's one job: after a short pause, open the level scene that
// the stored counter names.
#include "core/Game.h"
#include "stack/UIManager.h"

namespace SandwichStack {

class Loader : public core::Component {
public:
    core::Ref<UIManager> man;

    void onStarted() override;
    static void describe(core::TypeBuilder<Loader>& t);

private:
    core::Sequence Delay();
};

}  // namespace SandwichStack
