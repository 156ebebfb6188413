/*
 * Holds the state of the runner that cups and stations share, and passes the whole component to
 * runnerFrame each frame. Others reach it through the static reference, which is set at creation
 * so that it exists before this component starts. Cups raise its counters and cups and stations
 * change its speeds, while the code here only sets starting values.
 */
#include "coffee/playerCtr.h"

#include <string>

#include "coffee/PlayerTigger.h"
#include "coffee/RunnerSteps.h"
#include "core/Registration.h"

core::Ref<playerCtr> playerCtr::_playerCtr;

void playerCtr::onCreated() { _playerCtr = this; }

void playerCtr::onStarted() {
    // Only these values are reset; the speeds and gamerun keep what was set through their fields.
    isFinish = false;
    isEndline = false;
    // Starts at one for the main cup. Joining one cup and filling it with coffee gives 1 + 1 + 2 =
    // 4.
    cupCount = 1;
    CountTxtAnimObject->setActive(false);
}

void playerCtr::onFrame() { coffee::runnerFrame(*this); }

void playerCtr::describe(core::TypeBuilder<playerCtr>& t) {
    t.field("Player", &playerCtr::Player)
        .field("CupPos", &playerCtr::CupPos)
        .field("PlayerPositionSet", &playerCtr::PlayerPositionSet)
        .field("Money", &playerCtr::Money)
        .field("Cupmaterial", &playerCtr::Cupmaterial)
        .field("PlayerAnim", &playerCtr::PlayerAnim)
        .field("PlayerPos", &playerCtr::PlayerPos)
        .field("CameraAnim", &playerCtr::CameraAnim)
        .field("presspos", &playerCtr::presspos)
        .field("actualpos", &playerCtr::actualpos)
        .field("speed", &playerCtr::speed)
        .field("speedForward", &playerCtr::speedForward)
        .field("winlevel", &playerCtr::winlevel)
        .field("gamerun", &playerCtr::gamerun)
        .field("isFinish", &playerCtr::isFinish)
        .field("isEndline", &playerCtr::isEndline)
        .field("CountTxtAnimObject", &playerCtr::CountTxtAnimObject)
        .field("CupCountTxt", &playerCtr::CupCountTxt)
        .field("CountTxtAnim", &playerCtr::CountTxtAnim)
        .field("cupCount", &playerCtr::cupCount)
        .field("cupCountAnim", &playerCtr::cupCountAnim);
}

SNACKBOX_REGISTER(playerCtr, "playerCtr");
