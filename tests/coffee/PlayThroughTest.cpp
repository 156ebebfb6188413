// Every shipped coffee level played to its end by three players who see only
// what the camera shows, react a quarter of a second late and drag no faster
// than a thumb, at a phone page's 30 frames a second:
//  - one who touches nothing after the start: the saw in the middle ends the run;
//  - one who only dodges the saws: the run is lost, or won for less;
//  - one who does what the start panel asks, filling cups at the stations and
//    dodging the saws: the level is won, and pays more than dodging alone.
// Played runs log no error, every cup is sold at most once, and the numbers on
// screen match the stored and earned cash. All the way to the end line the
// camera shows the runner, in front of any obstacle, and the track that the
// front of its line meets in the next 1.5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "coffee/PlayerTigger.h"
#include "coffee/UiManager.h"
#include "coffee/nailCtr.h"
#include "coffee/playerCtr.h"
#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/EngineHost.h"
#include "core/Log.h"

namespace {

constexpr int kCoffeeScene = 6;
constexpr int kLevels = 6;
constexpr float kDt = 1.0f / 30;
constexpr float kMaxRunSeconds = 60;
constexpr float kReaction = 0.25f;
constexpr float kThumbPixelsPerSecond = 1500;
constexpr float kScreenWidth = 720, kScreenHeight = 1280;
constexpr float kTopBand = 150;  // the counters' band: the track under it is not watched
constexpr int kSaleCash = 10;
// Where the cups run in each lane; the hand the cups follow trails the runner
// by 0.01 to the right.
constexpr std::array<float, 3> kLanes{-0.13f, 0, 0.13f};
constexpr float kHandOffset = 0.01f;
constexpr float kCupHalfWidth = 0.025f;
constexpr float kSafety = 0.012f;
// How far beyond the line's front a saw in the lane makes the player move away.
constexpr float kDangerAhead = 0.45f;
constexpr float kViewAheadSeconds = 1.5f;
constexpr float kHeadHeight = 0.17f;

enum class Player { Untouched, Dodger, Goal };

struct Outcome {
    std::vector<std::string> errors;
    bool won = false;
    bool lost = false;
    int storedCash = 0;
    int soldCups = 0;
    int runCash = 0;
    std::string cashLabel;
    int counter = 0;
    std::string unseen;  // the first moment the view missed what a player must see
    std::string earnings;
};

// A thing on the track as a player sees it: its kind, its x extent, its z.
struct Seen {
    enum Kind { Saw, Station, Cup } kind;
    float left, right, z;
};

bool onScreen(core::Vec3 world) {
    core::Vec3 s = core::Camera::main()->worldToScreenPoint(world);
    return s.z > 0 && s.x >= 0 && s.x <= kScreenWidth && s.y >= 0 && s.y <= kScreenHeight - kTopBand;
}

void look(core::EngineHost& engine, const core::GameObject& line, const char* tag, Seen::Kind kind,
          std::vector<Seen>& out) {
    for (core::GameObject* o : engine.findAllWithTag(tag)) {
        if (kind == Seen::Cup && o->parent() == &line) continue;
        auto* box = o->getComponent<core::BoxCollider>();
        if (!box || !box->enabled()) continue;
        core::Vec3 p = o->transform().position();
        if (!onScreen(p)) continue;
        float half = box->size.x * o->transform().lossyScale().x / 2;
        float mid = p.x + box->center.x * o->transform().lossyScale().x;
        out.push_back({kind, mid - half, mid + half, p.z});
    }
}

std::vector<Seen> lookAhead(core::EngineHost& engine, const core::GameObject& line) {
    std::vector<Seen> seen;
    look(engine, line, "obstacle", Seen::Saw, seen);
    for (const char* tag : {"temp", "coffee", "sleve"}) look(engine, line, tag, Seen::Station, seen);
    look(engine, line, "nail", Seen::Cup, seen);
    return seen;
}

bool inLane(const Seen& s, float lane, float margin) {
    return s.right > lane - kCupHalfWidth - margin && s.left < lane + kCupHalfWidth + margin;
}

// Whether the segment from A to B passes through the obstacle's box (its
// world-aligned bounds, a little generous for a turning wheel).
bool crosses(core::Vec3 a, core::Vec3 b, const core::GameObject& o, const core::BoxCollider& box) {
    core::Vec3 scale = o.transform().lossyScale(), p = o.transform().position();
    float half = std::max({box.size.x * scale.x, box.size.y * scale.y, box.size.z * scale.z}) / 2;
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = p[axis] - half, hi = p[axis] + half, d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < lo || a[axis] > hi) return false;
            continue;
        }
        float u = (lo - a[axis]) / d, v = (hi - a[axis]) / d;
        t0 = std::max(t0, std::min(u, v));
        t1 = std::min(t1, std::max(u, v));
        if (t0 > t1) return false;
    }
    return true;
}

// What the view misses of the runner and of the track ahead of its line, or "".
std::string missing(core::EngineHost& engine, const playerCtr& runner, float front) {
    core::Vec3 feet = runner.PlayerAnim->gameObject().transform().position();
    core::Vec3 head = feet + core::Vec3{0, kHeadHeight, 0};
    if (!onScreen(feet) || !onScreen(head)) return "the runner is off the screen";
    float ahead = front + kViewAheadSeconds * runner.speedForward;
    for (float x : {-0.15f, 0.15f})
        if (!onScreen({x, 0, ahead})) return "the track 1.5 s ahead is off the screen";
    core::Vec3 eye = core::Camera::main()->gameObject().transform().position();
    for (core::GameObject* o : engine.findAllWithTag("obstacle"))
        if (auto* box = o->getComponent<core::BoxCollider>(); box && crosses(eye, head, *o, *box))
            return "the runner is behind " + o->name();
    return "";
}

// The lane the player heads for, from what was on screen: away from any saw
// that the line runs beside or soon will, toward the stations and loose cups
// ahead (the nearer, the more they count) for the goal player, the lane it is
// in for the dodger. Crossing a lane beside a saw is not an option.
float chooseLane(Player player, const std::vector<Seen>& seen, float back, float front, float current) {
    auto blocked = [&](float lane, float ahead) {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
            return s.kind == Seen::Saw && inLane(s, lane, kSafety) && s.z > back - 0.1f && s.z < front + ahead;
        });
    };
    float best = current, bestScore = -1e9f;
    for (float lane : kLanes) {
        float score = -std::abs(lane - current);
        if (blocked(lane, kDangerAhead)) score -= 1000;
        if (player == Player::Goal)
            for (const Seen& s : seen)
                if (s.kind != Seen::Saw && s.z > front - 0.05f && inLane(s, lane, 0)) score += 10 / (1 + (s.z - front));
        const float low = std::min(lane, current), high = std::max(lane, current);
        for (float crossed : kLanes)
            if (crossed > low && crossed < high && blocked(crossed, 0.15f)) score -= 2000;
        if (score > bestScore) bestScore = score, best = lane;
    }
    return best;
}

Outcome play(int level, Player player) {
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

    playerCtr& runner = *playerCtr::_playerCtr;
    core::GameObject& line = *runner.Player;
    float pointerX = kScreenWidth / 2;
    float lane = 0, nextLane = 0, sinceLook = 0;
    if (player != Player::Untouched) engine->feedInput().pressPointer({pointerX, 600});
    for (float t = 0; t < kMaxRunSeconds && !ui.winpanel->activeSelf() && !ui.losepanel->activeSelf(); t += kDt) {
        float front = line.transform().position().z;
        for (int i = 0; i < line.childCount(); ++i)
            if (line.child(i).activeSelf()) front = std::max(front, line.child(i).transform().position().z);
        if (out.unseen.empty() && runner.gamerun && runner.speed > 0)
            if (std::string miss = missing(*engine, runner, front); !miss.empty())
                out.unseen = miss + " at z " + std::to_string(line.transform().position().z);
        if (player != Player::Untouched) {
            sinceLook += kDt;
            if (sinceLook >= kReaction) {
                // What is decided on this look is acted on at the next one.
                sinceLook = 0;
                lane = nextLane;
                nextLane = chooseLane(player, lookAhead(*engine, line), line.transform().position().z, front, nextLane);
            }
            // A player soon feels how far a drag carries the runner, stations' changes included.
            float gain = std::max(runner.speed, 1e-3f);
            float want = (lane - kHandOffset - line.transform().position().x) / (kDt * gain);
            float step = kThumbPixelsPerSecond * kDt;
            pointerX += std::clamp(want, -step, step);
            engine->feedInput().movePointer({pointerX, 600});
        }
        engine->runFrame(kDt);
    }
    engine->feedInput().releasePointer();
    engine->runFrame(kDt);

    out.won = ui.winpanel->activeSelf();
    out.lost = ui.losepanel->activeSelf();
    out.storedCash = engine->settings().getInt("TotalCash");
    for (nailCtr* cup : engine->findAll<nailCtr>())
        if (cup->isSell) ++out.soldCups;
    out.runCash = PlayerTigger::_PlayerTigger->TotalCash;
    out.cashLabel = PlayerTigger::_PlayerTigger->CountCashTxt->text();
    out.counter = runner.cupCount;
    out.earnings = ui.runEarnings->text();
    core::log::detachSink(sink);
    return out;
}

class PlayThroughTest : public ::testing::TestWithParam<int> {};

TEST_P(PlayThroughTest, OnlyThePlayerWhoFillsTheCupsWinsWell) {
    const int level = GetParam();
    Outcome untouched = play(level, Player::Untouched);
    Outcome dodger = play(level, Player::Dodger);
    Outcome goal = play(level, Player::Goal);

    EXPECT_TRUE(untouched.lost) << "a run left alone must meet a saw";
    EXPECT_FALSE(untouched.won);
    EXPECT_TRUE(goal.won) << "filling cups and dodging saws must win";
    EXPECT_GT(goal.storedCash, dodger.won ? dodger.storedCash : 0) << "filled cups must pay more";

    for (const Outcome* out : {&untouched, &dodger, &goal}) {
        EXPECT_TRUE(out->errors.empty()) << "first error: " << (out->errors.empty() ? "" : out->errors.front());
        EXPECT_TRUE(out->won || out->lost) << "the run did not end";
        EXPECT_EQ(out->unseen, "");
        EXPECT_EQ(out->cashLabel, std::to_string(out->storedCash));
        if (out->won) {
            // Each sale is worth exactly 10 on top of the cash picked up.
            EXPECT_EQ(out->storedCash, out->runCash + kSaleCash * out->soldCups);
            EXPECT_EQ(out->counter, out->runCash);
            EXPECT_EQ(out->earnings, std::to_string(out->soldCups) + (out->soldCups == 1 ? " cup" : " cups") +
                                         " served: +" + std::to_string(out->storedCash) + " $");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PlayThroughTest, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
