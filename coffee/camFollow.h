#pragma once
// Keeps the camera rig at its starting offset from the runner, and glides it
// to the win view once the runner crosses the win line.
#include "coffee/playerCtr.h"
#include "core/Game.h"

class camFollow : public core::Component {
public:
    core::Ref<core::GameObject> playercContainer;
    core::Vec3 offset{0, 0, 0};
    float speed = 0;
    core::Ref<core::Transform> winfollow;
    core::Ref<playerCtr> playercont;

    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<camFollow>& t);
};
