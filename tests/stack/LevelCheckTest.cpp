// Plays every shipped stack layout with a bot held to human reactions: it
// decides at most every 0.3 s and its finger moves the slider at a bounded
// speed. A layout fails when the bot cannot win it, or when one hazard can
// take the bottom piece in every lane, so that only timing dodges it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Bootstrap.h"
#include "core/BoxCollider.h"
#include "core/EngineHost.h"
#include "core/UIButton.h"
#include "core/UISlider.h"
#include "stack/CareerRun/LevelManager.h"
#include "stack/GameManager.h"
#include "stack/UIManager.h"

namespace {

using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;
constexpr float kDecisionSeconds = 0.3f;
// A finger crossing the 620 px slider in about 0.6 s.
constexpr float kFingerUnitsPerSecond = 8;
constexpr float kSurveySeconds = 6;
constexpr float kMaxRunSeconds = 60;
constexpr float kLanes[] = {-2, 0, 2};
// Half the width a pile takes in its lane: a piece is 1 wide, placed up to 0.1 off.
constexpr float kPileHalfWidth = 0.6f;
// Hazards whose underside is this close to the runner's base take the bottom piece.
constexpr float kBottomPieceReach = 0.3f;
constexpr float kLookAhead = 10;  // units of track, 2.5 s at the run's speed
constexpr float kLookBehind = 1.2f;
constexpr float kCrossingAhead = 4;  // track a lane change takes, with room to spare

struct Layout {
    int scene;
    int layout;
    std::string name() const { return "scene " + std::to_string(scene) + " layout " + std::to_string(layout + 1); }
};

// Where one hazard reaches over its whole motion, in world units.
struct Reach {
    float xMin = 1e9f, xMax = -1e9f, zMin = 1e9f, zMax = -1e9f, yMin = 1e9f;
    bool covers(float lane) const { return xMin < lane + kPileHalfWidth && xMax > lane - kPileHalfWidth; }
};

void widen(Reach& r, const core::BoxCollider& box) {
    const core::Transform& t = box.gameObject().transform();
    for (int corner = 0; corner < 8; ++corner) {
        core::Vec3 local =
            box.center + 0.5f * core::Vec3((corner & 1 ? 1 : -1) * box.size.x, (corner & 2 ? 1 : -1) * box.size.y,
                                           (corner & 4 ? 1 : -1) * box.size.z);
        core::Vec3 w = t.transformPoint(local);
        r.xMin = std::min(r.xMin, w.x);
        r.xMax = std::max(r.xMax, w.x);
        r.zMin = std::min(r.zMin, w.z);
        r.zMax = std::max(r.zMax, w.z);
        r.yMin = std::min(r.yMin, w.y);
    }
}

// The hazard an obstacle collider belongs to: the child of the layout's "Obstacles".
std::string hazardOf(const core::GameObject& o) {
    const core::GameObject* h = &o;
    while (h->parent() && h->parent()->name() != "Obstacles") h = h->parent();
    return h->name();
}

class BotRun {
public:
    explicit BotRun(const Layout& layout) {
        core::BootOptions options;
        options.seed = 1;
        engine = core::makeGameEngine(std::move(options));
        engine->settings().setInt("currentLvl", layout.scene);
        engine->settings().setInt("currentLvlNo", 1);
        engine->settings().setInt("SandwichLevelNumber", layout.layout);
        engine->loadScene(layout.scene);
        frames(2);
        manager = engine->findFirst<SandwichStack::GameManager>();
        ui = engine->findFirst<SandwichStack::UIManager>();
    }

    // Watches every obstacle move for a while, before the run starts.
    std::map<std::string, Reach> survey() {
        std::map<std::string, Reach> reach;
        for (float t = 0; t < kSurveySeconds; t += kFrame) {
            for (core::GameObject* o : engine->findAllWithTag("Obstacle"))
                if (auto* box = o->getComponent<core::BoxCollider>()) widen(reach[hazardOf(*o)], *box);
            frames(1);
        }
        return reach;
    }

    // Plays to the end; true when won.
    bool play(const std::map<std::string, Reach>& hazards) {
        engine->findPath("Canvas/StartPanel")->getComponent<core::UIButton>()->click();
        core::UISlider& slider = *manager->moveSlider;
        float target = slider.value();
        float sinceDecision = kDecisionSeconds;
        for (float t = 0; t < kMaxRunSeconds && !ui->winner && !ui->loser; t += kFrame) {
            sinceDecision += kFrame;
            if (sinceDecision >= kDecisionSeconds) {
                target = chooseLane(hazards, slider.value());
                sinceDecision = 0;
            }
            float step = kFingerUnitsPerSecond * kFrame;
            slider.setValue(slider.value() + std::clamp(target - slider.value(), -step, step));
            frames(1);
        }
        return ui->winner;
    }

    float baseY() const { return manager->gameObject().transform().position().y; }

private:
    // The lane that meets the fewest hazards ahead, then the most pickups,
    // then the nearest; never one reached by crossing a lane that a hazard
    // close ahead takes the whole pile in.
    float chooseLane(const std::map<std::string, Reach>& hazards, float current) const {
        float z = manager->gameObject().transform().position().z;
        float best = current, bestScore = 1e9f;
        for (float lane : kLanes) {
            float score = std::abs(lane - current) * 0.01f;
            for (const auto& [name, r] : hazards) {
                bool blocking = r.yMin < baseY() + kBottomPieceReach;
                bool close = r.zMax >= z - kLookBehind && r.zMin <= z + kCrossingAhead;
                if (blocking && close)
                    for (float passed : kLanes)
                        if (passed != lane && (passed - current) * (passed - lane) < 0 && r.covers(passed))
                            score += 100;
                if (r.zMax < z - kLookBehind || r.zMin > z + kLookAhead || !r.covers(lane)) continue;
                score += blocking ? 100 : 10;
            }
            for (core::GameObject* pickup : pickupsAhead(z))
                if (std::abs(pickup->transform().position().x - lane) < kPileHalfWidth) score -= 1;
            if (score < bestScore) {
                bestScore = score;
                best = lane;
            }
        }
        return best;
    }

    std::vector<core::GameObject*> pickupsAhead(float z) const {
        std::vector<core::GameObject*> out;
        core::GameObject* pickups = engine->findPath(manager->gameObject().parent()->name() + "/Pickups");
        if (!pickups) return out;
        for (int i = 0; i < pickups->childCount(); ++i) {
            core::GameObject& p = pickups->child(i);
            float pz = p.transform().position().z;
            if (p.activeSelf() && pz > z && pz < z + kLookAhead) out.push_back(&p);
        }
        return out;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }

    std::unique_ptr<core::EngineHost> engine;
    SandwichStack::GameManager* manager = nullptr;
    SandwichStack::UIManager* ui = nullptr;
};

std::vector<Layout> shipped() {
    std::vector<Layout> out;
    for (int scene = 1; scene <= SandwichStack::UIManager::kLastLevelScene; ++scene) {
        if (scene == SandwichStack::UIManager::kLoadingScene) continue;
        core::BootOptions options;
        auto engine = core::makeGameEngine(std::move(options));
        engine->loadScene(scene);
        engine->runFrame(kFrame);
        engine->runFrame(kFrame);
        auto* levels = engine->findFirst<CareerRun::LevelManager>();
        const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
        for (int layout = 0; layout < count; ++layout) out.push_back({scene, layout});
    }
    return out;
}

TEST(StackLevels, NineLayoutsAreShipped) { EXPECT_EQ(shipped().size(), 9u); }

TEST(StackLevels, NoHazardTakesTheBottomPieceInEveryLane) {
    std::vector<std::string> unfair;
    for (const Layout& layout : shipped()) {
        BotRun run(layout);
        for (const auto& [name, r] : run.survey()) {
            bool blocking = r.yMin < run.baseY() + kBottomPieceReach;
            if (blocking && std::all_of(std::begin(kLanes), std::end(kLanes), [&](float l) { return r.covers(l); }))
                unfair.push_back(layout.name() + " " + name);
        }
    }
    EXPECT_THAT(unfair, IsEmpty()) << "these hazards can be dodged only by timing";
}

TEST(StackLevels, EveryLayoutIsWonWithHumanReactions) {
    std::vector<std::string> lost;
    for (const Layout& layout : shipped()) {
        BotRun run(layout);
        auto hazards = run.survey();
        if (!run.play(hazards)) lost.push_back(layout.name());
    }
    EXPECT_THAT(lost, IsEmpty()) << "the bot could not win these layouts";
}

}  // namespace
