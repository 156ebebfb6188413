#pragma once
// A look-change station; remembers the display cup it shows.
#include "core/Game.h"

class cupChange : public core::Component {
public:
    core::Ref<core::GameObject> Cup2;

    void onStarted() override;
    static void describe(core::TypeBuilder<cupChange>& t);
};
