#pragma once
// A block of the tower. A press pulls it a tenth of the way toward its end
// marker; ResetMove sends it to the next free place of the tower's top layer,
// where it becomes a physics body once it has arrived.
#include "core/Game.h"

class ParentController;

class JengaControl : public core::Component {
public:
    static constexpr float kPullFactor = 0.1f;
    static constexpr float kLayerHeight = 0.5f;
    static constexpr float kSideOffset = 1.1f;
    static constexpr float kMoveDelay = 1;
    static constexpr float kMoveDuration = 1;

    core::Ref<core::Transform> endMarker;
    // Only z is used: the depth the block returns to on top.
    core::Vec3 initialZ{0, 0, 0};
    // Local place on top; y only grows.
    float x = 0;
    float y = 0;
    // The tower's childCounter as taken by the latest placement.
    float counter = 3;

    void onStarted() override;
    void onPointerPressed() override;
    void ResetMove();
    void EnablePhysics();
    static void describe(core::TypeBuilder<JengaControl>& t);

private:
    ParentController& tower() const;
    void raiseToHighestBlock();
    void takePlaceInTopLayer(ParentController& tower);
};
