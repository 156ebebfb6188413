#pragma once
// A bot that plays a stack layout the way a player on a phone does: it knows
// only what the game's camera puts on the screen, outside the HUD bands and
// not hidden behind the pile; it acts on what it saw a reaction time ago; its
// thumb moves the slider no faster than a thumb can; the game runs at the
// phone page's 30 frames a second.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Math.h"

namespace core {
class BoxCollider;
class GameObject;
}  // namespace core
namespace SandwichStack {
class GameManager;
class UIManager;
}  // namespace SandwichStack

namespace stacktest {

constexpr float kFrame = 1.0f / 30;
constexpr float kReactionSeconds = 0.25f;
// A thumb swiping the 620 px slider end to end in 0.6 s at best.
constexpr float kThumbUnitsPerSecond = 8;
constexpr float kLanes[] = {-2, 0, 2};
// Half the width a pile takes in its lane: a piece is 1 wide, placed up to 0.1 off.
constexpr float kPileHalfWidth = 0.6f;
// Hazards whose underside is this close to the runner's base take the bottom piece.
constexpr float kBottomPieceReach = 0.3f;
// The screen a player watches the track in: above the slider and its hint,
// below the level label, score and buttons (pixels of the 720x1280 screen).
constexpr float kPlayAreaBottom = 180;
constexpr float kPlayAreaTop = 1120;

struct Box {
    core::Vec3 lo{1e9f, 1e9f, 1e9f};
    core::Vec3 hi{-1e9f, -1e9f, -1e9f};
    void add(core::Vec3 p);
    void add(const Box& b);
    bool coversLane(float lane) const { return lo.x < lane + kPileHalfWidth && hi.x > lane - kPileHalfWidth; }
};

// A scene and one of its layouts, or a scene file holding one layout.
struct Layout {
    int scene = 0;
    int layout = 0;
    std::string file;
    std::string name() const;
};

// The camera's view problems met during a run, each a sentence naming the layout.
struct ViewReport {
    std::vector<std::string> problems;
};

// How a run went.
struct Result {
    bool won = false;
    int score = 0;       // the pile's count when the run ended
    int knockedOff = 0;  // pieces obstacles took
    float seconds = 0;   // of running, to the finish or the loss
    std::string summary() const;
};

class ScreenBot {
public:
    explicit ScreenBot(const Layout& layout);
    ~ScreenBot();

    // Plays to the end. View problems go to `view` when given.
    Result play(ViewReport* view = nullptr);

    // What each hazard's colliders reach over a while of watching the scene
    // itself (not the screen): for checks of the layout, not for the bot.
    std::map<std::string, Box> surveyColliders(float seconds);
    float baseY() const;
    float forwardSpeed() const;
    core::Vec3 runnerStart() const { return start_; }
    // The hazards of the layout, by name, and whether each moves.
    std::map<std::string, bool> hazards() const;

private:
    struct Seen {
        float time = 0;
        core::Vec3 runner{0, 0, 0};
        std::vector<std::pair<const core::GameObject*, Box>> meshes;  // hazard meshes in view
        std::vector<core::Vec3> pickups;                              // pickups in view
    };
    struct Known {
        Box box;  // everywhere the mesh was seen
    };

    Seen look() const;
    bool visible(core::Vec3 world) const;
    Box pileBox() const;
    void learn(const Seen& seen);
    float chooseLane(float current) const;
    void checkView(ViewReport& view);
    core::GameObject* layoutChild(const std::string& name) const;
    void frames(int n);

    std::string name_;
    std::unique_ptr<core::EngineHost> engine_;
    SandwichStack::GameManager* manager_ = nullptr;
    SandwichStack::UIManager* ui_ = nullptr;
    core::Vec3 start_{0, 0, 0};
    float time_ = 0;
    std::vector<Seen> pending_;  // seen, not yet reacted to
    std::map<const core::GameObject*, Known> known_;
    std::vector<core::Vec3> knownPickups_;
    core::Vec3 knownRunner_{0, 0, 0};
};

}  // namespace stacktest
