/*
 * Reads sandwich levels from a scene's JSON and searches the possible fold orders to tell whether
 * each level can be won or lost. Loading follows the level manager's references, turns each child
 * of a level into a slice, then links slices to their targets and records faults. The search works
 * on those links and repeats the swipe conditions itself rather than reading the fault texts.
 * Targets are indexes into the level's slice list, so that list must not be reordered after
 * loading.
 */
#include "LevelModel.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace sandwich_levels {

using nlohmann::json;

namespace {

// Gives a pointer into the caller's JSON, valid only while that document lives unchanged. Null
// means no such child; among equal names the first is taken.
const json* childNamed(const json& object, const std::string& name) {
    if (!object.contains("children")) return nullptr;
    for (const json& child : object["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// Walks a path such as "A/B/C" part by part: the first part is matched against the scene's root
// objects, each later one against the children of the object found so far. The first part that
// matches nothing ends the walk with null.
const json* findPath(const json& scene, const std::string& path) {
    const json* here = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!here) {
            for (const json& root : scene["objects"])
                if (root.value("name", "") == part) here = &root;
        } else {
            here = childNamed(*here, part);
        }
        if (!here) return nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return here;
}

const json* component(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The cell step a swipe flag sends a slice along, in board axes (x right, z away).
struct Step {
    // Must be one of the names that flagSet knows.
    const char* flag;
    float dx, dz;
};
constexpr Step kSteps[] = {{"left", -1, 0}, {"right", 1, 0}, {"up", 0, 1}, {"down", 0, -1}};

// Anything but left, right or up is answered with the down flag, so pass only names from kSteps.
bool flagSet(const Slice& s, const std::string& flag) {
    return flag == "left" ? s.left : flag == "right" ? s.right : flag == "up" ? s.up : s.down;
}

// The target lies straight along the step from the slice.
bool leadsTo(const Slice& s, const Slice& t, const Step& step) {
    // Dividing by the distance leaves only the direction: a target at (0, 2) from the slice
    // becomes (0, 1) and matches up, while (1, 1) becomes about (0.71, 0.71) and matches nothing.
    // Two slices on the same spot have no direction, and the check for zero avoids the division.
    float distance = std::hypot(t.x - s.x, t.z - s.z);
    return distance > 0 && std::abs((t.x - s.x) / distance - step.dx) < 1e-3f &&
           std::abs((t.z - s.z) / distance - step.dz) < 1e-3f;
}

// Parts absent from the JSON leave the Slice defaults in place. Only the target's path is read
// here; its index has to wait until all siblings are known.
Slice readSlice(const json& object) {
    Slice s;
    s.name = object.value("name", "");
    if (object.contains("position")) {
        s.x = object["position"][0].get<float>();
        s.z = object["position"][2].get<float>();
    }
    s.childCount = object.contains("children") ? static_cast<int>(object["children"].size()) : 0;
    if (const json* fold = component(object, "Sandwich.SwipeController")) {
        // A fold component that is switched off counts as none, so the slice is treated as one
        // that never moves.
        s.hasFold = fold->value("enabled", true);
        if (fold->contains("newParent") && (*fold)["newParent"].contains("ref"))
            s.targetPath = (*fold)["newParent"]["ref"].get<std::string>();
    }
    if (const json* detector = component(object, "Sandwich.SwipeManager")) {
        // Present and awake are kept apart: a disabled detector can still be woken during play by
        // a slice landing on it.
        s.detectorPresent = true;
        s.detectorAwake = detector->value("enabled", true);
        s.left = detector->value("left", false);
        s.right = detector->value("right", false);
        s.up = detector->value("up", false);
        s.down = detector->value("down", false);
    }
    s.hasCollider = component(object, "BoxCollider") != nullptr;
    s.hasShowcase = component(object, "Sandwich.ShowcaseEffect") != nullptr;
    if (const json* mesh = childNamed(object, "Mesh")) s.onPlate = childNamed(*mesh, "Plate") != nullptr;
    return s;
}

// Whether a swipe can ever send this slice onto its target, and why not.
void checkSlice(Level& level, const Slice& s) {
    // Faults go into the level's own list, not into its slices, so the references to slices held
    // here stay valid.
    auto fault = [&](const std::string& why) { level.faults.push_back(s.name + ": " + why); };
    // Stops at once, because every later check needs the target.
    if (s.target < 0) return fault("its target \"" + s.targetPath + "\" is not a slice of this level");
    const Slice& t = level.slices[static_cast<std::size_t>(s.target)];
    if (t.childCount == 0) fault("its target " + t.name + " has no child to land on");
    if (!s.detectorPresent) fault("it has no swipe detector");
    if (!s.hasCollider) fault("it has no collider to press");
    // Each flag that points elsewhere gets its own fault, even when another flag is right. With no
    // flag set at all, only the fault after the loop is reported.
    bool pointed = false;
    for (const Step& step : kSteps) {
        if (!flagSet(s, step.flag)) continue;
        if (leadsTo(s, t, step))
            pointed = true;
        else
            fault(std::string("its swipe ") + step.flag + " does not lead to " + t.name);
    }
    if (!pointed) fault("no swipe it allows leads to " + t.name);
    if (s.isBread() && !t.hasShowcase) fault("its target " + t.name + " has no showcase effect for the win");
}

}  // namespace

std::vector<Level> loadLevels(const json& scene) {
    const json* manager = nullptr;
    // Depth first, so the first manager met in scene order is the one used, however deep it lies.
    std::function<void(const json&)> visit = [&](const json& object) {
        if (!manager) manager = component(object, "LevelManager");
        if (object.contains("children"))
            for (const json& child : object["children"]) visit(child);
    };
    for (const json& root : scene.at("objects")) visit(root);
    if (!manager || !manager->contains("LevelObjects"))
        throw std::runtime_error("the scene has no LevelManager with LevelObjects");

    std::vector<Level> levels;
    for (const json& ref : (*manager)["LevelObjects"]) {
        std::string path = ref.at("ref").get<std::string>();
        const json* object = findPath(scene, path);
        if (!object) throw std::runtime_error("level object \"" + path + "\" is not in the scene");
        Level level;
        level.name = object->value("name", path);
        // Keys are full scene paths such as "Levels/One/Ham", but only this level's direct
        // children are entered, so a target in another level stays unlinked and becomes a fault.
        std::map<std::string, int> byPath;
        if (object->contains("children"))
            for (const json& child : (*object)["children"]) {
                level.slices.push_back(readSlice(child));
                byPath[path + "/" + level.slices.back().name] = static_cast<int>(level.slices.size()) - 1;
            }
        // Runs after all children are read, since a slice may target a sibling that comes later in
        // the list.
        for (Slice& s : level.slices)
            if (s.hasFold && byPath.count(s.targetPath)) s.target = byPath[s.targetPath];
        for (const Slice& s : level.slices)
            if (s.hasFold) checkSlice(level, s);
        levels.push_back(std::move(level));
    }
    return levels;
}

// Counts slices with an enabled fold, whether or not a swipe could ever move them.
int movableCount(const Level& level) {
    int n = 0;
    for (const Slice& s : level.slices) n += s.hasFold ? 1 : 0;
    return n;
}

Outcomes searchFoldOrders(const Level& level) {
    const auto& slices = level.slices;
    const std::size_t n = slices.size();
    // Each slice takes one bit of an unsigned mask, so the limit keeps the shift below within 32
    // bits.
    if (n > 30) throw std::runtime_error(level.name + " has too many slices to search");

    // These conditions do not change as slices fold, so they are settled once, before the search.
    std::vector<bool> swipeable(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const Slice& s = slices[i];
        if (!s.hasFold || s.target < 0 || !s.detectorPresent || !s.hasCollider) continue;
        const Slice& t = slices[static_cast<std::size_t>(s.target)];
        if (t.childCount == 0) continue;
        for (const Step& step : kSteps)
            if (flagSet(s, step.flag) && leadsTo(s, t, step)) swipeable[i] = true;
    }

    // A branch that runs out of moves before any bread is folded sets nothing, so a level may end
    // up neither winnable nor losable.
    Outcomes out;
    // What can follow depends on which slices are folded, not on their order, so each set is
    // explored once. Ham then Cheese and Cheese then Ham lead to the same mask.
    std::map<unsigned, bool> seen;
    std::vector<std::string> order;
    // `folded`: slices that have landed (their fold component is gone).
    std::function<void(unsigned)> explore = [&](unsigned folded) {
        if (seen.count(folded)) return;
        seen[folded] = true;
        auto isFolded = [&](std::size_t i) { return (folded >> i) & 1u; };
        for (std::size_t i = 0; i < n; ++i) {
            if (!swipeable[i] || isFolded(i)) continue;
            const Slice& s = slices[i];
            auto target = static_cast<std::size_t>(s.target);
            if (isFolded(target)) continue;  // the target has turned away
            // A slice can be swiped if its detector starts enabled or if some folded slice has
            // landed on it.
            bool awake = s.detectorAwake;
            for (std::size_t j = 0; j < n && !awake; ++j)
                awake = isFolded(j) && slices[j].target == static_cast<int>(i);
            if (!awake) continue;
            // Paired with the pop at the end of the loop body, so `order` always holds the path to
            // the current state.
            order.push_back(s.name);
            // Folding bread ends the round, so this branch records a result and does not search
            // further.
            if (s.isBread()) {
                // The bread counts itself, as its bit is not set yet. With Ham, Cheese and
                // BreadTop movable, bread first finds 3 left and loses; after Ham it finds 2 and
                // wins; after both it finds 1, a whole sandwich, and that order replaces the
                // earlier one.
                int stillMovable = 0;
                for (std::size_t j = 0; j < n; ++j) stillMovable += slices[j].hasFold && !isFolded(j) ? 1 : 0;
                if (stillMovable <= 2) {
                    // Keep the first win, unless a later one folds every slice in.
                    bool whole = stillMovable == 1;
                    if (!out.canWin || (whole && !out.canFinishEverySlice)) out.winningOrder = order;
                    out.canWin = true;
                    out.canFinishEverySlice = out.canFinishEverySlice || whole;
                } else {
                    out.canLose = true;
                }
            } else {
                explore(folded | (1u << i));
            }
            order.pop_back();
        }
    };
    explore(0);
    return out;
}

}  // namespace sandwich_levels
