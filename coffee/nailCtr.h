#pragma once
// A cup, carried in the line or lying loose on the track. Its contacts make
// most of the game's rules: joining loose cups, hitting obstacles, catching
// stickers and paint, filling at stations, the end line, sales and look
// changes; and one cup starts the win flow when the level is complete.
#include "core/Game.h"

class nailCtr : public core::Component {
public:
    core::Ref<core::GameObject> Lid;
    core::Ref<core::GameObject> sleve;
    core::Ref<core::GameObject> coffee;
    bool mainNail = false;
    bool nailgetdown = false;
    bool isSell = false;
    core::Ref<core::Transform> wintr;
    bool wingame = false;
    bool isLast = false;
    core::Vec3 v{0, 0, 0};
    core::Vec3 b{0, 0, 0};
    bool isTemp = false;
    bool isCoffee = false;
    // Offset from the line's child count to its new end after a sale.
    int c = 0;

    void onStarted() override;
    void onFrame() override;
    void onCollisionBegan(const core::Contact& contact) override;
    void onCollisionEnded(const core::Contact& contact) override;
    void onTriggerEntered(core::Collider& other) override;
    void GiveReward();
    static void describe(core::TypeBuilder<nailCtr>& t);

private:
    void join(core::GameObject& cup);
    void hitObstacle(core::GameObject& obstacle);
    void fill(bool* guard, int value, core::Ref<core::GameObject>& part, const char* line);
    void reachEndLine(core::GameObject& endline);
    void sell();
    void leaveLine();
    void updatePopUp();

    core::Sequence CupCountAnimDisable();
    core::Sequence CupAnimEnable();
    core::Sequence CupAnimDisable();
    core::Sequence CashAnimFun();
    core::Sequence wingameanim();
    core::Sequence shrinkAway();
};
