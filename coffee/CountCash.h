#pragma once
// The amount a cash pickup on the track is worth.
#include "core/Game.h"

class CountCash : public core::Component {
public:
    static core::Ref<CountCash> _CountCash;

    int Cash = 0;

    void onCreated() override;
    static void describe(core::TypeBuilder<CountCash>& t);
};
