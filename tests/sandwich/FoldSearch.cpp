/*
 * Searches fold orders depth first, each swipe played in a headless engine. A LevelPlay loads the
 * scene, sends script lines to the runner and reads a win or loss from its log. Search hands that
 * play down the recursion by ownership: a fold that lands gives it away, a win or loss drops it,
 * and the next swipe rebuilds the state by replaying the path. All plays share one engine, so only
 * the newest may be used. Separate helpers list a scene's levels and write a scene file with other
 * levels in it.
 */
#include "FoldSearch.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/SceneLoader.h"
#include "core/Log.h"
#include "harness/ScenarioRunner.h"
#include "sandwich/LevelManager.h"
#include "sandwich/SwipeController.h"

namespace sandwich_levels {

namespace {

using core::ScenarioRunner;

// Frames of a thirtieth of a second: a fold lands in a handful of them.
constexpr const char* kFrameTime = "0.0333333";
// At a thirtieth of a second each, 120 frames allow a fold four seconds before the search gives up
// with an exception.
constexpr int kMostFramesInFlight = 120;

// A finger's swipe on screen and the way it points on the board (screen up is
// the board's far side).
struct Swipe {
    const char* name;
    int dx, dy;
};
constexpr int kSwipePixels = 150;
constexpr Swipe kSwipes[] = {
    {"left", -kSwipePixels, 0}, {"right", kSwipePixels, 0}, {"up", 0, kSwipePixels}, {"down", 0, -kSwipePixels}};

enum class Result { Nothing, Landed, Won, Lost };

// The headless game a search plays in: one for the whole search, each play
// loading the scene afresh, as a retry does. No advert is ever ready, so none
// holds the time.
struct Game {
    static core::BootOptions options() {
        core::BootOptions o;
        o.adsAutomatic = false;
        return o;
    }
    // Must stay above the runner, which binds to the engine: members are built in the order they
    // are declared.
    std::unique_ptr<core::EngineHost> engine = core::makeGameEngine(options());
    ScenarioRunner runner{*engine};
};

// The game playing one level from its start (the level stored again first:
// a win moves the stored one on).
class LevelPlay {
public:
    LevelPlay(Game& game, const std::string& sceneFile, int level) : engine_(game.engine.get()), runner_(game.runner) {
        engine_->settings().setInt(LevelManager::kLevelNumberKey, level);
        run(std::string("dt ") + kFrameTime);
        run("scene-file " + ScenarioRunner::quote(sceneFile));
        run("frames 1");
        run("click Canvas/MenuPanel/PlayButton");
        run("frames 1");
        auto* manager = engine_->findFirst<LevelManager>();
        if (!manager) throw std::runtime_error(sceneFile + " has no LevelManager");
        // Points into the scene this play loaded, so it is of no use once a later play loads the
        // scene again.
        level_ = core::at(manager->LevelObjects, manager->currentLevel).get();
    }

    // The slices that can still fold, by name.
    std::vector<std::string> movable() const {
        std::vector<std::string> out;
        // Only direct children are looked at: a slice that has landed hangs under its target and
        // drops out of the list.
        for (int i = 0; i < level_->childCount(); ++i) {
            core::GameObject& slice = level_->transform().child(i).gameObject();
            if (fold(slice)) out.push_back(slice.name());
        }
        return out;
    }

    core::GameObject& slice(const std::string& name) const {
        core::GameObject* o = engine_->findPath(level_->path() + "/" + name);
        if (!o) throw std::runtime_error("no slice " + name);
        return *o;
    }

    Sandwich::SwipeController* fold(core::GameObject& slice) const {
        auto* f = slice.getComponent<Sandwich::SwipeController>();
        return f && f->alive() ? f : nullptr;
    }

    // Swipes the slice and waits until nothing is in the air.
    Result swipe(const std::string& name, const Swipe& s) {
        // The runner's log runs on across plays, so the search for a result starts at this mark
        // and cannot pick up an earlier win.
        const std::size_t logged = runner_.log().size();
        const std::size_t before = movable().size();
        run("swipe " + ScenarioRunner::quote(slice(name).path()) + " " + std::to_string(s.dx) + " " +
            std::to_string(s.dy) + " 1");
        for (int i = 0; i < kMostFramesInFlight && inFlight(); ++i) run("frames 1");
        if (inFlight())
            throw std::runtime_error(name + " is still folding after " + std::to_string(kMostFramesInFlight) +
                                     " frames");
        for (std::size_t i = logged; i < runner_.log().size(); ++i) {
            // The texts must equal the game's own log lines exactly; reworded there, a win would
            // pass for an ordinary landing.
            if (runner_.log()[i].message == "GameComplete baby") return Result::Won;
            if (runner_.log()[i].message == "GameOver baby") return Result::Lost;
        }
        // With no end logged, the count decides: three movable slices before and two after is a
        // landing, three and three is nothing.
        return movable().size() == before ? Result::Nothing : Result::Landed;
    }

private:
    void run(const std::string& line) {
        if (auto failure = runner_.runLine(line)) throw std::runtime_error(line + ": " + failure->reason);
    }
    bool inFlight() const {
        // Looks through the whole scene, not just the swiped slice, so the next swipe starts with
        // everything at rest.
        for (auto* f : engine_->findAll<Sandwich::SwipeController>())
            if (f->folding()) return true;
        return false;
    }

    core::EngineHost* engine_;
    ScenarioRunner& runner_;
    core::GameObject* level_ = nullptr;
};

// The board direction of a screen swipe, and whether `to` lies straight that way from `from`.
bool liesAlong(const Swipe& s, core::Vec3 from, core::Vec3 to) {
    core::Vec2 way{static_cast<float>(s.dx), static_cast<float>(s.dy)};
    core::Vec2 offset{to.x - from.x, to.z - from.z};
    float length = glm::length(offset);
    // The length test comes first to avoid dividing by zero when both points coincide. The dot
    // product is the cosine of the angle between the two ways, so about 2.5 degrees is tolerated:
    // for a left swipe an offset of (-1, 0) gives 1 and passes, (-1, 0.1) gives 0.995 and fails.
    return length > 0 && glm::dot(offset / length, glm::normalize(way)) > 0.999f;
}

class Search {
public:
    Search(std::string sceneFile, int level) : sceneFile_(std::move(sceneFile)), level_(level) {}

    Outcomes run() {
        auto play = std::make_unique<LevelPlay>(game_, sceneFile_, level_);
        start_ = play->movable();
        out_.movable = static_cast<int>(start_.size());
        // Silence the game's own log lines: thousands of swipes are played.
        core::log::setEchoToStderr(false);
        try {
            explore(std::move(play));
        } catch (...) {
            core::log::setEchoToStderr(true);
            throw;
        }
        core::log::setEchoToStderr(true);
        // Strays were already reported during the search. One straight fold in any order clears a
        // slice here; otherwise the line quotes the first fold seen.
        for (const std::string& name : start_) {
            if (!foldedBy_.count(name))
                out_.faults.push_back(name + ": no swipe folds it");
            else if (!foldsAlongSwipe_.count(name))
                out_.faults.push_back(name + ": swiped " + foldedBy_[name] + ", it lands on " + landsOn_[name] +
                                      ", which does not lie that way");
        }
        return out_;
    }

private:
    // Loads the scene anew and repeats the landed folds in path_. Each must land again; any other
    // result means the game did not repeat itself, and the search cannot go on.
    std::unique_ptr<LevelPlay> replay() const {
        auto play = std::make_unique<LevelPlay>(game_, sceneFile_, level_);
        for (const auto& [name, swipe] : path_)
            if (play->swipe(name, *swipe) != Result::Landed)
                throw std::runtime_error("replaying the folds of level " + std::to_string(level_) + " at " + name +
                                         " went another way");
        return play;
    }

    void explore(std::unique_ptr<LevelPlay> play) {
        const std::vector<std::string> live = play->movable();
        // A state is the set of names still movable, so Ham then Cheese and Cheese then Ham are
        // explored once. This needs slice names that differ within a level.
        if (!seen_.insert(std::set<std::string>(live.begin(), live.end())).second) return;
        for (const std::string& name : live)
            for (const Swipe& swipe : kSwipes) {
                // A swipe that folds nothing leaves the level as it was: the next one goes on in the same game.
                if (!play) play = replay();
                core::GameObject& slice = play->slice(name);
                // Positions and the target's name are copied before the swipe, because the fold
                // moves things. The fold exists without a check, since the name comes from the
                // movable list of this same state.
                core::Vec3 from = slice.transform().position();
                core::Transform& target = *play->fold(slice)->newParent;
                core::Vec3 to = target.position();
                std::string targetName = target.gameObject().name();
                Result result = play->swipe(name, swipe);
                if (result == Result::Nothing) continue;
                noteFold(name, swipe, from, to, targetName);
                // Compares the real parent after the fold with the intended one, and reports a
                // slice once however many orders strand it.
                if (slice.transform().parent() != &target && !strays_.count(name)) {
                    strays_.insert(name);
                    out_.faults.push_back(name + ": swiped " + swipe.name + " after " + describeOrder() +
                                          ", it is left beside " + targetName + " instead of landing on it");
                }
                // Added only after the stray report, whose "after" list must name the earlier
                // folds alone.
                order_.push_back(name);
                if (result == Result::Won) {
                    // One movable slice before the winning fold means none is left over. The first
                    // win sets the order and the first whole win replaces it; later wins change
                    // nothing.
                    bool whole = live.size() == 1;
                    if (!out_.canWin || (whole && !out_.canFinishEverySlice)) out_.winningOrder = order_;
                    out_.canWin = true;
                    out_.canFinishEverySlice = out_.canFinishEverySlice || whole;
                    play.reset();
                } else if (result == Result::Lost) {
                    out_.canLose = true;
                    play.reset();
                } else {
                    // The pointer stays valid because it refers to an element of the static
                    // kSwipes table.
                    path_.emplace_back(name, &swipe);
                    // Leaves play null, so the next swipe in this loop replays path_, by then
                    // shortened back to this state.
                    explore(std::move(play));
                    path_.pop_back();
                }
                order_.pop_back();
            }
    }

    std::string describeOrder() const {
        if (order_.empty()) return "nothing else";
        std::string text;
        for (const auto& name : order_) text += (text.empty() ? "" : ", ") + name;
        return text;
    }

    void noteFold(const std::string& name, const Swipe& swipe, core::Vec3 from, core::Vec3 to,
                  const std::string& target) {
        // emplace keeps the first entry, so the swipe and target quoted in a fault belong to the
        // same fold.
        foldedBy_.emplace(name, swipe.name);
        landsOn_.emplace(name, target);
        if (liesAlong(swipe, from, to)) foldsAlongSwipe_.insert(name);
    }

    std::string sceneFile_;
    int level_;
    // Mutable because replay() is const and yet loads scenes into it.
    mutable Game game_;
    Outcomes out_;
    std::vector<std::string> start_;
    std::set<std::set<std::string>> seen_;
    std::vector<std::pair<std::string, const Swipe*>> path_;
    // Unlike path_, also holds the fold that wins or loses, which is never replayed.
    std::vector<std::string> order_;
    std::map<std::string, std::string> foldedBy_, landsOn_;
    std::set<std::string> foldsAlongSwipe_, strays_;
};

}  // namespace

std::vector<std::string> levelNames(const std::string& sceneFile) {
    auto engine = core::makeGameEngine({});
    if (!engine->scenes().loadFile(sceneFile)) throw std::runtime_error("cannot load " + sceneFile);
    auto* manager = engine->findFirst<LevelManager>();
    if (!manager) throw std::runtime_error(sceneFile + " has no LevelManager");
    std::vector<std::string> names;
    // Keeps the manager's order, so a name's index can serve as the stored level number.
    for (auto& level : manager->LevelObjects) names.push_back(level->name());
    return names;
}

Outcomes searchFoldOrders(const std::string& sceneFile, int level) { return Search(sceneFile, level).run(); }

std::string sceneWithLevelsOf(const std::string& sceneFile, const std::string& levelsFile, const std::string& outFile) {
    using nlohmann::json;
    json scene = json::parse(std::ifstream(sceneFile));
    json levels = json::parse(std::ifstream(levelsFile));
    // Searches one array without descending and returns a reference, so assigning to the result
    // edits the document in place.
    auto named = [](json& objects, const std::string& name) -> json& {
        for (json& o : objects)
            if (o.value("name", "") == name) return o;
        throw std::runtime_error("no object " + name);
    };
    json& replaced = named(scene["objects"], "Levels");
    replaced["children"] = named(levels["objects"], "Levels")["children"];
    // The manager's old references name levels just replaced, so they are rebuilt in child order:
    // a level called Winnable becomes a ref to "Levels/Winnable".
    json refs = json::array();
    for (const json& level : replaced["children"])
        refs.push_back({{"ref", "Levels/" + level["name"].get<std::string>()}});
    for (json& component : named(scene["objects"], "LevelManager")["components"])
        if (component["type"] == "LevelManager") component["LevelObjects"] = refs;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(outFile) << scene.dump(1);
    return outFile;
}

}  // namespace sandwich_levels
