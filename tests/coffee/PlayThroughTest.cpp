// Every shipped coffee level played to its end, once straight down the middle
// and once by a greedy player who steers for the next loose cup: normal play
// logs no error, every cup is sold at most once, and the numbers on screen
// match the stored and earned cash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coffee/PlayerTigger.h"
#include "coffee/UiManager.h"
#include "coffee/nailCtr.h"
#include "coffee/playerCtr.h"
#include "core/Bootstrap.h"
#include "core/EngineHost.h"
#include "core/Log.h"

namespace {

constexpr int kCoffeeScene = 6;
constexpr int kLevels = 6;
constexpr float kDt = 1.0f / 60;
constexpr float kMaxRunSeconds = 45;
constexpr float kSteerGain = 0.08f;  // runner x per pointer pixel per second
constexpr float kMaxPixelsPerFrame = 40;
constexpr int kSaleCash = 10;

enum class Path { Straight, Greedy };
void PrintTo(Path path, std::ostream* os) { *os << (path == Path::Straight ? "straight" : "greedy"); }

struct Outcome {
    std::vector<std::string> errors;
    bool won = false;
    bool lost = false;
    int storedCash = 0;
    int soldCups = 0;
    int runCash = 0;
    std::string cashLabel;
    int counter = 0;
};

// The x of the nearest loose cup ahead of the line's front, or the runner's own x.
float greedyTarget(core::EngineHost& engine, const core::GameObject& line) {
    float front = line.transform().position().z;
    for (int i = 0; i < line.childCount(); ++i) front = std::max(front, line.child(i).transform().position().z);
    float best = 1e9f, x = line.transform().position().x;
    for (core::GameObject* cup : engine.findAllWithTag("nail")) {
        if (cup->parent() == &line || !cup->parent()) continue;
        core::Vec3 p = cup->transform().position();
        if (p.z > front + 0.02f && p.z < best) {
            best = p.z;
            x = p.x;
        }
    }
    return x;
}

Outcome play(int level, Path path) {
    core::BootOptions options;
    options.seed = 7;
    auto engine = core::makeGameEngine(std::move(options));
    Outcome out;
    int sink = core::log::attachSink([&](const core::LogLine& line) {
        if (line.level == core::LogLevel::Error) out.errors.push_back(line.message);
    });
    engine->settings().setInt("firsttime", 0);
    engine->settings().setInt("level", level);
    engine->loadScene(kCoffeeScene);
    for (int i = 0; i < 2; ++i) engine->runFrame(kDt);
    UiManager& ui = *engine->findFirst<UiManager>();
    ui.startgame();

    core::GameObject& line = *playerCtr::_playerCtr->Player;
    float pointerX = 360;
    engine->input().pressPointer({pointerX, 600});
    for (float t = 0; t < kMaxRunSeconds && !ui.winpanel->activeSelf() && !ui.losepanel->activeSelf(); t += kDt) {
        if (path == Path::Greedy) {
            float dx = (greedyTarget(*engine, line) - line.transform().position().x) / (kDt * kSteerGain);
            pointerX += std::clamp(dx, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
            engine->input().movePointer({pointerX, 600});
        }
        engine->runFrame(kDt);
    }
    engine->input().releasePointer();
    engine->runFrame(kDt);

    out.won = ui.winpanel->activeSelf();
    out.lost = ui.losepanel->activeSelf();
    out.storedCash = engine->settings().getInt("TotalCash");
    for (nailCtr* cup : engine->findAll<nailCtr>())
        if (cup->isSell) ++out.soldCups;
    out.runCash = PlayerTigger::_PlayerTigger->TotalCash;
    out.cashLabel = PlayerTigger::_PlayerTigger->CountCashTxt->text();
    out.counter = playerCtr::_playerCtr->cupCount;
    core::log::detachSink(sink);
    return out;
}

class PlayThroughTest : public ::testing::TestWithParam<std::tuple<int, Path>> {};

TEST_P(PlayThroughTest, EndsWithoutErrorsAndWithMatchingCash) {
    auto [level, path] = GetParam();
    Outcome out = play(level, path);
    EXPECT_TRUE(out.errors.empty()) << "first error: " << (out.errors.empty() ? "" : out.errors.front());
    ASSERT_TRUE(out.won || out.lost) << "the run did not end";
    EXPECT_EQ(out.cashLabel, std::to_string(out.storedCash));
    if (out.won) {
        // Each sale is worth exactly 10 on top of the cash picked up.
        EXPECT_EQ(out.storedCash, out.runCash + kSaleCash * out.soldCups);
        EXPECT_EQ(out.counter, out.runCash);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayThroughTest,
                         ::testing::Combine(::testing::Range(0, kLevels),
                                            ::testing::Values(Path::Straight, Path::Greedy)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param) + 1) +
                                    (std::get<1>(info.param) == Path::Straight ? "Straight" : "Greedy");
                         });

}  // namespace
