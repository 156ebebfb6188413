// The loop calls a per-frame hook from its own copy of the component's state
// (started, alive, enabled, object active). Each case changes that state by
// one path, in the middle of a frame or between frames, and checks that the
// loop's calls follow the real state, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EngineHost.h"
#include "core/Registry.h"
#include "support/LogCapture.h"

namespace {

constexpr float kStep = core::Time::kFixedStep;  // one physics step per frame

struct Calls {
    int frames = 0, lateFrames = 0, steps = 0;
};

// Counts the loop's calls, also into `tally` (which outlives a destroyed
// counter); recyclable, so destroyed clones come back through the refill path.
class LoopCounter : public core::Component {
public:
    int frames = 0, lateFrames = 0, steps = 0;
    Calls* tally = nullptr;
    void onFrame() override {
        ++frames;
        if (tally) ++tally->frames;
    }
    void onLateFrame() override {
        ++lateFrames;
        if (tally) ++tally->lateFrames;
    }
    void onPhysicsStep() override {
        ++steps;
        if (tally) ++tally->steps;
    }
    static void describe(core::TypeBuilder<LoopCounter>& t) {
        t.field("frames", &LoopCounter::frames)
            .field("lateFrames", &LoopCounter::lateFrames)
            .field("steps", &LoopCounter::steps)
            .recyclable();
    }
};

// Runs a change from its Frame hook in a chosen frame; created before the
// counter, so the change lands between the counter's hooks of one frame
// (after its physics step, before its Frame and LateFrame).
class Switch : public core::Component {
public:
    int frame = 0;
    int actAtFrame = 0;
    std::function<void()> action;
    void onFrame() override {
        if (++frame == actAtFrame && action) action();
    }
};

}  // namespace

SNACKBOX_REGISTER(LoopCounter, "test.LoopCounter");

namespace {

struct World {
    core::EngineHost engine;
    core::GameObject* parent = nullptr;
    core::GameObject* target = nullptr;
    LoopCounter* counter = nullptr;
    Switch* sw = nullptr;
    core::GameObject* elsewhere = nullptr;  // inactive: somewhere to move the target under

    World() {
        sw = &engine.createObject("switch").addComponent<Switch>();
        elsewhere = &engine.createObject("elsewhere");
        elsewhere->setActive(false);
        parent = &engine.createObject("parent");
        target = &engine.createObject("target", &parent->transform());
        counter = &target->addComponent<LoopCounter>();
    }
};

// The counter's calls, frame by frame over four frames.
struct Case {
    const char* name;
    int actAtFrame;  // 0: never; the action may run again at `againAtFrame`
    std::function<void(World&)> action;
    int againAtFrame;
    std::function<void(World&)> again;
    std::vector<int> framesAfterEach;  // counter.frames after frames 1..4
    Calls lastFrame;                   // what frame 4 alone called
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    auto disable = [](World& w) { w.counter->setEnabled(false); };
    auto enable = [](World& w) { w.counter->setEnabled(true); };
    auto parentOff = [](World& w) { w.parent->setActive(false); };
    auto parentOn = [](World& w) { w.parent->setActive(true); };
    return {
        {"nothing changes", 0, nullptr, 0, nullptr, {1, 2, 3, 4}, {1, 1, 1}},
        // Its Frame of this frame is skipped already.
        {"disabled mid-frame", 2, disable, 0, nullptr, {1, 1, 1, 1}, {0, 0, 0}},
        {"parent deactivated mid-frame", 2, parentOff, 0, nullptr, {1, 1, 1, 1}, {0, 0, 0}},
        {"moved under an inactive object",
         2,
         [](World& w) { w.target->setParent(w.elsewhere); },
         0,
         nullptr,
         {1, 1, 1, 1},
         {0, 0, 0}},
        {"disabled and enabled again in one hook",
         2,
         [](World& w) {
             w.counter->setEnabled(false);
             w.counter->setEnabled(true);
         },
         0,
         nullptr,
         {1, 2, 3, 4},
         {1, 1, 1}},
        {"re-enabled a frame later", 2, disable, 3, enable, {1, 1, 2, 3}, {1, 1, 1}},
        {"parent reactivated a frame later", 2, parentOff, 3, parentOn, {1, 1, 2, 3}, {1, 1, 1}},
        {"object deactivated, parent toggled meanwhile",
         2,
         [](World& w) {
             w.target->setActive(false);
             w.parent->setActive(false);
         },
         3,
         parentOn,
         {1, 1, 1, 1},
         {0, 0, 0}},
        // A destruction waits for the end of the frame; the hooks of this frame still run.
        {"destroyed mid-frame", 2, [](World& w) { w.engine.destroy(*w.target); }, 0, nullptr, {1, 2, 2, 2}, {0, 0, 0}},
        {"component destroyed at once",
         2,
         [](World& w) { w.engine.destroyImmediate(*w.counter); },
         0,
         nullptr,
         {1, 1, 1, 1},
         {0, 0, 0}},
        {"object destroyed at once",
         2,
         [](World& w) { w.engine.destroyImmediate(*w.target); },
         0,
         nullptr,
         {1, 1, 1, 1},
         {0, 0, 0}},
    };
}

class HookArrayTest : public ::testing::TestWithParam<Case> {};

TEST_P(HookArrayTest, LoopCallsFollowTheComponentsState) {
    const Case& c = GetParam();
    World w;
    Calls tally;
    w.counter->tally = &tally;
    w.sw->actAtFrame = c.actAtFrame;
    w.sw->action = [&] {
        if (w.sw->frame == c.againAtFrame)
            c.again(w);
        else
            c.action(w);
    };
    for (int frame = 1; frame <= 4; ++frame) {
        if (frame == c.againAtFrame) w.sw->actAtFrame = frame;
        Calls before = tally;
        w.engine.runFrame(kStep);
        EXPECT_EQ(tally.frames, c.framesAfterEach[frame - 1]) << "after frame " << frame;
        if (frame == 4) {
            EXPECT_EQ(tally.frames - before.frames, c.lastFrame.frames);
            EXPECT_EQ(tally.lateFrames - before.lateFrames, c.lastFrame.lateFrames);
            EXPECT_EQ(tally.steps - before.steps, c.lastFrame.steps);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StateChanges, HookArrayTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Clones made during a frame start next frame, copy the original's enabled
// state and activity, and come back from destruction as fresh clones.
TEST(HookArrayCloneTest, ClonesRunFromTheNextFrameWithTheOriginalsState) {
    core::EngineHost engine;
    core::GameObject prototype("counter");
    prototype.addComponent<LoopCounter>();
    core::GameObject disabledPrototype("disabled");
    disabledPrototype.addComponent<LoopCounter>().setEnabled(false);
    core::GameObject inactivePrototype("inactive");
    inactivePrototype.addComponent<LoopCounter>();
    inactivePrototype.setActive(false);

    LoopCounter* live = nullptr;
    LoopCounter* disabled = nullptr;
    LoopCounter* inactive = nullptr;
    auto& spawner = engine.createObject("spawner").addComponent<Switch>();
    spawner.actAtFrame = 1;
    spawner.action = [&] {
        live = engine.clone(prototype).getComponent<LoopCounter>();
        disabled = engine.clone(disabledPrototype).getComponent<LoopCounter>();
        inactive = engine.clone(inactivePrototype).getComponent<LoopCounter>();
    };
    engine.runFrame(kStep);
    ASSERT_TRUE(live && disabled && inactive);
    EXPECT_EQ(live->frames, 0);  // created during the frame: starts next frame
    EXPECT_EQ(live->lateFrames, 0);
    engine.runFrame(kStep);
    EXPECT_EQ(live->frames, 1);
    EXPECT_EQ(live->steps, 1);
    EXPECT_EQ(disabled->frames, 0);
    EXPECT_EQ(inactive->frames, 0);
    disabled->setEnabled(true);
    inactive->gameObject().setActive(true);
    engine.runFrame(kStep);  // started this frame, then run
    EXPECT_EQ(disabled->frames, 1);
    EXPECT_EQ(inactive->frames, 1);

    // The destroyed clone is refilled for the next clone, which starts afresh.
    core::GameObject* firstObject = &live->gameObject();
    engine.destroy(*firstObject);
    engine.runFrame(kStep);
    auto& again = engine.clone(prototype);
    auto* refilled = again.getComponent<LoopCounter>();
    EXPECT_EQ(&again, firstObject) << "expected the destroyed clone to be reused";
    engine.runFrame(kStep);
    EXPECT_EQ(refilled->frames, 1);
    EXPECT_EQ(refilled->lateFrames, 1);
    EXPECT_EQ(refilled->steps, 1);
}

}  // namespace

// Components of one type that follow each other in the list are called
// together, directly rather than through the virtual table: the order stays
// creation order across types, each hook keeps its own guard, a subclass gets
// its own hook, and what a hook adds runs from the next frame with the state
// it was given meanwhile.
namespace {

std::vector<std::string> calls;

class Walker : public core::Component {
public:
    void onFrame() override { calls.push_back(name()); }
};
class Other : public core::Component {
public:
    void onFrame() override { calls.push_back(name()); }
};
class Thrower : public core::Component {
public:
    void onFrame() override {
        calls.push_back(name());
        throw std::runtime_error("boom");
    }
};
class Derived : public Walker {
public:
    void onFrame() override { calls.push_back(name() + " (derived)"); }
};
// Called through the virtual table: its override is not reachable by name.
class Hidden : public core::Component {
    void onFrame() override { calls.push_back(name()); }
};
class Spawner : public core::Component {
public:
    std::vector<core::Component*> spawned;
    void onFrame() override {
        calls.push_back(name());
        if (!spawned.empty()) return;
        spawned.push_back(&core::engine().createObject("new1").addComponent<Walker>());
        spawned.push_back(&core::engine().createObject("new2").addComponent<Walker>());
        spawned.back()->setEnabled(false);
    }
};

TEST(HookRunTest, RunsOfOneTypeKeepOrderGuardsAndLaterAdditions) {
    core::EngineHost engine;
    test_support::LogCapture log;
    calls.clear();
    engine.createObject("a1").addComponent<Walker>();
    engine.createObject("a2").addComponent<Walker>();
    engine.createObject("b1").addComponent<Other>();
    engine.createObject("a3").addComponent<Walker>();
    engine.createObject("thrower").addComponent<Thrower>();
    engine.createObject("a4").addComponent<Walker>();
    engine.createObject("d").addComponent<Derived>();
    engine.createObject("a5").addComponent<Walker>();
    engine.createObject("unknown").attachComponent(std::make_unique<Other>());
    engine.createObject("hidden").addComponent<Hidden>();
    auto& spawner = engine.createObject("spawner").addComponent<Spawner>();
    engine.createObject("a6").addComponent<Walker>();

    const std::vector<std::string> each = {"a1",          "a2", "b1",      "a3",     "thrower", "a4",
                                           "d (derived)", "a5", "unknown", "hidden", "spawner", "a6"};
    engine.runFrame(kStep);
    EXPECT_EQ(calls, each);
    const std::string error = ".onFrame on \"thrower\": boom";
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) { return l.ends_with(error); }), 1);

    calls.clear();
    engine.runFrame(kStep);
    std::vector<std::string> withNew = each;
    withNew.push_back("new1");
    EXPECT_EQ(calls, withNew) << "added during the walk: from the next frame, disabled ones not";

    spawner.spawned[1]->setEnabled(true);
    calls.clear();
    engine.runFrame(kStep);
    withNew.push_back("new2");
    EXPECT_EQ(calls, withNew);
}

}  // namespace
