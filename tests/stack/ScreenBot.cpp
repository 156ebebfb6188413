/*
 * Plays a stack layout without a player and reports how the run went, steering by what the game's
 * camera could show. In each frame play() takes a snapshot with look(), keeps it in pending_ until
 * the reaction time has passed, merges it into the bot's memory with learn(), and moves the slider
 * towards the lane that chooseLane() picks from that memory. hazards() and surveyColliders() read
 * the scene's objects directly, so their results must not feed the bot. The engine and time_
 * advance together in frames(), which makes the age of a snapshot a plain subtraction.
 */
#include "stack/ScreenBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "harness/Bootstrap.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/MeshRenderer.h"
#include "core/SceneLoader.h"
#include "core/UIButton.h"
#include "core/UISlider.h"
#include "stack/UIManager.h"
#include "stack/GameManager.h"

namespace stacktest {

namespace {

constexpr float kLookAhead = 10;       // track the bot plans over, from where it saw the runner
constexpr float kLookBehind = 1.2f;    // a hazard this far behind the pile's centre is passed
constexpr float kCrossingAhead = 4;    // track a lane change takes, with room to spare
constexpr float kMaxRunSeconds = 120;  // the run, the finish and the win
constexpr float kScreenWidth = 720;
constexpr float kAheadSeconds = 1.5f;  // the track the camera must show ahead of the runner

// The corners of a built-in mesh's box, in its own space.
core::Vec3 meshHalfSize(core::MeshShape shape) {
    switch (shape) {
        case core::MeshShape::Cylinder:
        case core::MeshShape::Capsule: return {0.5f, 1, 0.5f};
        case core::MeshShape::Plane: return {5, 0, 5};
        default: return {0.5f, 0.5f, 0.5f};
    }
}

// Walks the tree depth first. An inactive object drops its whole subtree, while a disabled
// renderer drops just its own mesh and the children are still visited.
void visitMeshes(const core::GameObject& o, const std::function<void(const core::GameObject&, Box)>& visit) {
    if (!o.activeInHierarchy()) return;
    if (auto* mesh = o.getComponent<core::MeshRenderer>(); mesh && mesh->enabled()) {
        core::Vec3 h = meshHalfSize(mesh->mesh);
        Box box;
        // Bits 0, 1 and 2 of the corner number pick the sign of x, y and z: corner 5 is (+x, -y,
        // +z). All eight are needed because the object may be rotated, and the result is an
        // axis-aligned box around it: a unit cube turned 45 degrees about y gives a box about 1.41
        // wide.
        for (int corner = 0; corner < 8; ++corner)
            box.add(o.transform().transformPoint(
                {(corner & 1 ? 1 : -1) * h.x, (corner & 2 ? 1 : -1) * h.y, (corner & 4 ? 1 : -1) * h.z}));
        visit(o, box);
    }
    for (const auto& child : o.children()) visitMeshes(*child, visit);
}

// Whether the segment from `a` to `b` passes through the box (slab test).
bool segmentHits(core::Vec3 a, core::Vec3 b, const Box& box) {
    // The part of the segment inside all slabs so far, as fractions from `a` (0) to `b` (1), so a
    // box beyond `b` is no hit. With z going from -10 to 10, a box from z 0 to 2 narrows it to 0.5
    // to 0.6.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float d = b[axis] - a[axis];
        // Parallel to this slab, where dividing by d would be meaningless: the segment is either
        // outside it for its whole length or not limited by it.
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < box.lo[axis] || a[axis] > box.hi[axis]) return false;
            continue;
        }
        float t0 = (box.lo[axis] - a[axis]) / d, t1 = (box.hi[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

// A new Box starts inside out, at 1e9 and -1e9, so the first point sets both corners and adding an
// empty box changes nothing.
void Box::add(core::Vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
}

void Box::add(const Box& b) {
    lo = glm::min(lo, b.lo);
    hi = glm::max(hi, b.hi);
}

std::string Layout::name() const {
    if (!file.empty()) return file;
    // Layouts are numbered from 0 in the settings but from 1 in messages: scene 3 with layout 1
    // reads "scene 3 layout 2".
    return "scene " + std::to_string(scene) + " layout " + std::to_string(layout + 1);
}

ScreenBot::ScreenBot(const Layout& layout) : name_(layout.name()) {
    core::BootOptions options;
    options.seed = 1;
    engine_ = core::makeGameEngine(std::move(options));
    if (layout.file.empty()) {
        // Stored before the scene loads, so that code running as the scene starts already finds
        // them.
        engine_->settings().setInt("currentLvl", layout.scene);
        engine_->settings().setInt("currentLvlNo", 1);
        engine_->settings().setInt("SandwichLevelNumber", layout.layout);
        engine_->loadScene(layout.scene);
    } else {
        engine_->scenes().loadFile(layout.file);
    }
    // start_ is therefore the runner's position after two frames, not the one stored in the scene.
    // Without a manager it stays at zero and play() returns a loss at once.
    frames(2);
    manager_ = engine_->findFirst<SandwichStack::GameManager>();
    ui_ = engine_->findFirst<SandwichStack::UIManager>();
    if (manager_) start_ = manager_->gameObject().transform().position();
}

ScreenBot::~ScreenBot() = default;

void ScreenBot::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->runFrame(kFrame);
        time_ += kFrame;
    }
}

core::GameObject* ScreenBot::layoutChild(const std::string& name) const {
    return manager_ ? manager_->gameObject().parent()->findChild(name) : nullptr;
}

float ScreenBot::baseY() const { return start_.y; }

float ScreenBot::forwardSpeed() const { return manager_ ? manager_->forwardSpeed : 0; }

// Each direct child of "Obstacles" is one hazard, and it moves if an object anywhere below it
// carries one of the listed components. The types are matched by name, so a new kind of moving
// component has to be added here to count.
std::map<std::string, bool> ScreenBot::hazards() const {
    std::map<std::string, bool> out;
    core::GameObject* obstacles = layoutChild("Obstacles");
    if (!obstacles) return out;
    for (const auto& hazard : obstacles->children()) {
        bool moves = false;
        std::function<void(const core::GameObject&)> scan = [&](const core::GameObject& o) {
            for (const auto& c : o.components()) {
                const std::string type = c->typeName();
                moves |= type == "SandwichStack.WaveGenerator" || type == "SandwichStack.SpinObj" ||
                         type == "SandwichStack.SideObstacle";
            }
            for (const auto& child : o.children()) scan(*child);
        };
        scan(*hazard);
        out[hazard->name()] = moves;
    }
    return out;
}

// Steps the engine itself, so a survey uses up scene time and later calls on the same bot see a
// later scene. The boxes join every position over that time: a hazard sliding from x -2 to 2
// covers all three lanes, even if it never blocks them at once. A hazard without a tagged box
// collider gets no entry.
std::map<std::string, Box> ScreenBot::surveyColliders(float seconds) {
    std::map<std::string, Box> reach;
    core::GameObject* obstacles = layoutChild("Obstacles");
    for (float t = 0; obstacles && t < seconds; t += kFrame) {
        for (const auto& hazard : obstacles->children()) {
            std::function<void(const core::GameObject&)> scan = [&](const core::GameObject& o) {
                if (auto* box = o.getComponent<core::BoxCollider>(); box && o.compareTag("Obstacle"))
                    for (int corner = 0; corner < 8; ++corner)
                        reach[hazard->name()].add(o.transform().transformPoint(
                            box->center + 0.5f * core::Vec3((corner & 1 ? 1 : -1) * box->size.x,
                                                            (corner & 2 ? 1 : -1) * box->size.y,
                                                            (corner & 4 ? 1 : -1) * box->size.z)));
                for (const auto& child : o.children()) scan(*child);
            };
            scan(*hazard);
        }
        frames(1);
    }
    return reach;
}

// The runner and its pile, with the top bun: what hides the track behind it.
Box ScreenBot::pileBox() const {
    core::Vec3 r = manager_->gameObject().transform().position();
    float top = manager_->SnadwichTop ? manager_->SnadwichTop->transform().position().y + 0.2f : r.y;
    Box box;
    box.add({r.x - kPileHalfWidth - 0.05f, r.y - 0.3f, r.z - kPileHalfWidth - 0.05f});
    box.add({r.x + kPileHalfWidth + 0.05f, std::max(top, r.y), r.z + kPileHalfWidth + 0.05f});
    return box;
}

// Points on the edge of the play area still count as visible. The pile is the one thing that can
// hide a point here; hazards do not hide each other.
bool ScreenBot::visible(core::Vec3 world) const {
    const core::Camera& camera = *manager_->cam;
    core::Vec3 s = camera.worldToScreenPoint(world);
    if (s.z <= camera.near || s.x < 0 || s.x > kScreenWidth || s.y < kPlayAreaBottom || s.y > kPlayAreaTop)
        return false;
    return !segmentHits(camera.transform().position(), world, pileBox());
}

ScreenBot::Seen ScreenBot::look() const {
    Seen seen;
    seen.time = time_;
    seen.runner = manager_->gameObject().transform().position();
    if (core::GameObject* obstacles = layoutChild("Obstacles"))
        for (const auto& hazard : obstacles->children())
            visitMeshes(*hazard, [&](const core::GameObject& mesh, Box box) {
                // A player who sees any corner of a piece knows the piece.
                for (int corner = 0; corner < 8; ++corner) {
                    core::Vec3 p((corner & 1 ? box.hi : box.lo).x, (corner & 2 ? box.hi : box.lo).y,
                                 (corner & 4 ? box.hi : box.lo).z);
                    if (visible(p)) {
                        seen.meshes.emplace_back(&mesh, box);
                        // Leaves the visitor for this mesh alone, so a mesh is listed once however
                        // many corners show.
                        return;
                    }
                }
            });
    if (core::GameObject* pickups = layoutChild("Pickups"))
        for (const auto& pickup : pickups->children()) {
            core::Vec3 p = pickup->transform().position() + core::Vec3(0, 0.45f, 0);
            if (pickup->activeSelf() && visible(p)) seen.pickups.push_back(p);
        }
    return seen;
}

// The runner and pickups are replaced by the newer snapshot, but hazard boxes only grow. A mesh
// seen at x -2.5 to -1.5 and later at 1.5 to 2.5 is remembered as -2.5 to 2.5, which covers every
// lane, and it stays known after the pile hides it.
void ScreenBot::learn(const Seen& seen) {
    knownRunner_ = seen.runner;
    knownPickups_ = seen.pickups;
    for (const auto& [mesh, box] : seen.meshes) known_[mesh].box.add(box);
}

// The lane that meets the fewest hazards ahead, then the most pickups, then
// the nearest; never one reached by crossing a lane that a hazard close ahead
// takes the whole pile in. All of it as seen a reaction time ago.
float ScreenBot::chooseLane(float current) const {
    float z = knownRunner_.z;
    float best = current, bestScore = 1e9f;
    for (float lane : kLanes) {
        // Distance just breaks ties: crossing from -2 to 2 costs 0.04, against 1 gained per
        // pickup, 10 for a hazard that passes above the bottom piece and 100 for one that takes
        // it.
        float score = std::abs(lane - current) * 0.01f;
        std::map<const core::GameObject*, float> hazardCost;  // by hazard: its worst mesh
        for (const auto& [mesh, known] : known_) {
            const Box& b = known.box;
            // Climbs from the mesh to the direct child of "Obstacles", so a hazard built of
            // several meshes is charged once, at its worst mesh.
            const core::GameObject* hazard = mesh;
            while (hazard->parent() && hazard->parent()->name() != "Obstacles") hazard = hazard->parent();
            bool blocking = b.lo.y < baseY() + kBottomPieceReach;
            bool close = b.hi.z >= z - kLookBehind && b.lo.z <= z + kCrossingAhead;
            float cost = 0;
            // The product is negative when `passed` lies strictly between the slider and the lane.
            // Going from -2 to 2, lane 0 gives 2 * -2 = -4 and counts; the lane being left gives 0
            // and does not.
            if (blocking && close)
                for (float passed : kLanes)
                    if (passed != lane && (passed - current) * (passed - lane) < 0 && b.coversLane(passed)) cost = 100;
            if (b.hi.z >= z - kLookBehind && b.lo.z <= z + kLookAhead && b.coversLane(lane))
                cost = std::max(cost, blocking ? 100.0f : 10.0f);
            hazardCost[hazard] = std::max(hazardCost[hazard], cost);
        }
        for (const auto& [hazard, cost] : hazardCost) score += cost;
        for (core::Vec3 p : knownPickups_)
            if (p.z > z && p.z < z + kLookAhead && std::abs(p.x - lane) < kPileHalfWidth) score -= 1;
        if (score < bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

void ScreenBot::checkView(ViewReport& view) {
    // Each kind of problem once per layout, with the pile it first came with.
    auto once = [&](const std::string& what) {
        std::string problem = name_ + ": " + what;
        // Only the beginning is compared, because the stored text goes on with the pile size,
        // which may differ each time.
        auto same = [&](const std::string& p) { return p.rfind(problem, 0) == 0; };
        if (std::none_of(view.problems.begin(), view.problems.end(), same))
            view.problems.push_back(problem + " (pile of " + std::to_string(manager_->panCakes.size()) + ")");
    };
    core::Vec3 r = manager_->gameObject().transform().position();
    const core::Camera& camera = *manager_->cam;
    // visible() would not do here: the runner's position lies inside pileBox(), so the pile would
    // hide itself.
    for (core::Vec3 p : {r, manager_->SnadwichTop->transform().position()}) {
        core::Vec3 s = camera.worldToScreenPoint(p);
        if (s.z <= camera.near || s.x < 0 || s.x > kScreenWidth || s.y < kPlayAreaBottom || s.y > kPlayAreaTop)
            once("the pile leaves the screen");
    }
    // At a forward speed of 8 this is 12 units past the runner.
    float ahead = r.z + kAheadSeconds * manager_->forwardSpeed;
    for (float lane : kLanes)
        if (!visible({lane, 0.3f, ahead})) once("the track 1.5 s ahead is out of sight");
}

std::string Result::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "%s after %.1f s of running, score %d, %d pieces knocked off",
                  won ? "won" : "lost", seconds, score, knockedOff);
    return line;
}

Result ScreenBot::play(ViewReport* view) {
    Result result;
    if (!manager_ || !ui_) return result;
    engine_->findPath("Canvas/StartPanel")->getComponent<core::UIButton>()->click();
    core::UISlider& slider = *manager_->moveSlider;
    for (float t = 0; t < kMaxRunSeconds && !ui_->winner && !ui_->loser; t += kFrame) {
        pending_.push_back(look());
        // Snapshots are in time order, so everything before the first one that is too young is
        // due. At 30 frames a second 0.25 s is 7.5 frames, so a snapshot is used 8 frames after it
        // was taken; until then the bot knows no hazards and heads for the lane nearest the
        // slider.
        auto due = std::find_if(pending_.begin(), pending_.end(),
                                [&](const Seen& s) { return s.time > time_ - kReactionSeconds + 1e-4f; });
        for (auto it = pending_.begin(); it != due; ++it) learn(*it);
        pending_.erase(pending_.begin(), due);
        float target = chooseLane(slider.value());
        // About 0.27 units a frame, so a change to the next lane, 2 units away, takes 8 frames.
        // The clamp makes the last step shorter, so the slider does not overshoot.
        float step = kThumbUnitsPerSecond * kFrame;
        slider.setValue(slider.value() + std::clamp(target - slider.value(), -step, step));
        if (ui_->play) result.seconds += kFrame;
        if (view && ui_->play && manager_->slideSpeed > 0) checkView(*view);
        frames(1);
    }
    // Running out of time leaves the winner flag unset, so it counts as a loss.
    result.won = ui_->winner;
    result.score = manager_->Count;
    result.knockedOff = manager_->piecesLostSoFar();
    return result;
}

}  // namespace stacktest
