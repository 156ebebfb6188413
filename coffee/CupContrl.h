#pragma once
// A reduced runner controller kept beside playerCtr: the same motion and
// counter, plus a glide to the tower's foot once the win line is crossed.
// Nothing else addresses it.
#include <vector>

#include "core/Game.h"

class CupContrl : public core::Component {
public:
    static core::Ref<CupContrl> _CupContrl;

    core::Ref<core::GameObject> Player;
    std::vector<core::Ref<core::GameObject>> Money;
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
    core::Ref<core::GameObject> CountTxtAnimObject;
    core::Ref<core::UIText> CupCountTxt;
    core::Ref<core::UIText> CountTxtAnim;
    int cupCount = 1;
    int cupCountAnim = 0;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    static void describe(core::TypeBuilder<CupContrl>& t);
};
