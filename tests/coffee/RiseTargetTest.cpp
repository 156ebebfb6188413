// The climb toward the money tower aims MoneyUp + 5 pieces up, or at the top
// piece of a shorter tower.
#include <gtest/gtest.h>

#include <vector>

#include "coffee/RunnerSteps.h"
#include "core/EngineHost.h"

namespace {

TEST(RiseTarget, AimsFivePiecesAboveTheRevealedOnesOrAtTheTop) {
    core::EngineHost engine;
    std::vector<core::Ref<core::GameObject>> tower;
    for (int i = 0; i < 8; ++i) tower.emplace_back(&engine.createObject("Piece" + std::to_string(i)));
    struct Case {
        int moneyUp;
        const char* expected;
    };
    for (Case c : {Case{0, "Piece5"}, Case{2, "Piece7"}, Case{3, "Piece7"}, Case{40, "Piece7"}})
        EXPECT_EQ(coffee::riseTarget(tower, c.moneyUp).name(), c.expected) << "MoneyUp " << c.moneyUp;
}

TEST(RiseTarget, AnEmptyTowerIsAMissingReference) {
    std::vector<core::Ref<core::GameObject>> tower;
    EXPECT_THROW(coffee::riseTarget(tower, 0), core::IndexOutOfRange);
}

}  // namespace
