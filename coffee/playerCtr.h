#pragma once
// The stack container of the cup runner: forward motion, sideways steering by
// dragging anywhere on the screen, the value counter, and the moves after the
// finish line (walk to the finish spot, climb toward the money tower).
#include <memory>
#include <vector>

#include "core/Game.h"

class playerCtr : public core::Component {
public:
    static core::Ref<playerCtr> _playerCtr;

    // The stack container itself; its children are the carried cups, main cup first.
    core::Ref<core::GameObject> Player;
    core::Ref<core::GameObject> CupPos;
    core::Ref<core::GameObject> PlayerPositionSet;
    // The money tower, bottom piece first.
    std::vector<core::Ref<core::GameObject>> Money;
    std::vector<std::shared_ptr<core::Material>> Cupmaterial;
    core::Ref<core::Animator> PlayerAnim;
    std::vector<core::Ref<core::GameObject>> PlayerPos;
    core::Ref<core::Animator> CameraAnim;
    core::Vec3 presspos{0, 0, 0};
    core::Vec3 actualpos{0, 0, 0};
    float speed = 0;
    float speedForward = 0;
    bool winlevel = false;
    bool gamerun = false;
    bool isFinish = false;
    bool isEndline = false;
    core::Ref<core::GameObject> CountTxtAnimObject;
    core::Ref<core::UIText> CupCountTxt;
    core::Ref<core::UIText> CountTxtAnim;
    int cupCount = 1;
    int cupCountAnim = 0;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<playerCtr>& t);
};
