// Whatever the game scheduled against a component or object that is then
// destroyed or removed ends quietly: no call, no error line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Sequence.h"
#include "core/Tween.h"

namespace {

// Stands in for a game component. It can be reached by a tween completion, a delayed call or a
// sequence, and each of these ends in the same counter.
struct Scheduled : core::Component {
    // Static, so the count can still be read after the component is gone.
    static int calls;
    void Arrived() { ++calls; }
    // The call is scheduled by name, which relies on the operation listed in describe.
    void Later(float seconds) { callLater("Arrived", seconds); }
    void Run() { startSequence(run(), "run"); }
    core::Sequence run() {
        // The sequence is suspended here when the component is destroyed, so the line after it
        // must never run.
        co_await core::wait(0.5f);
        ++calls;
    }
    static void describe(core::TypeBuilder<Scheduled>& t) { t.op("Arrived", &Scheduled::Arrived); }
};
int Scheduled::calls = 0;

struct Case {
    const char* label;
    // Schedules something on `mover` / `receiver`, then destroys what it names.
    std::function<void(core::EngineHost&, core::GameObject& mover, Scheduled& receiver)> scheduleThenDestroy;
};

TEST(DestroyedTargets, EndQuietlyForEveryKindOfScheduledWork) {
    // The completion is addressed to an object and an operation name, not to a component, so the
    // component can vanish while its object lives on.
    auto tweenTo = [](core::GameObject& mover, core::GameObject& target) {
        core::tweens().moveLocal(mover, {1, 0, 0}, 0.5f).setOnComplete(target, "Arrived");
    };
    const Case cases[] = {
        {"tween whose object is destroyed",
         [&](core::EngineHost& e, core::GameObject& mover, Scheduled& r) {
             // Only the moving object goes. The receiver is still alive and could take the call,
             // yet the completion must not come.
             tweenTo(mover, r.gameObject());
             e.destroy(mover);
         }},
        {"tween completion whose receiving component is destroyed",
         [&](core::EngineHost& e, core::GameObject& mover, Scheduled& r) {
             tweenTo(mover, r.gameObject());
             // The object remains but no longer has the operation. This must stay quiet, unlike
             // the last test, where the object never had it.
             e.destroy(r);
         }},
        {"tween completion whose receiving component is removed at once",
         [&](core::EngineHost& e, core::GameObject& mover, Scheduled& r) {
             tweenTo(mover, r.gameObject());
             // Removes the component before any further frame runs, whereas destroy leaves it
             // until the end of a frame.
             e.destroyImmediate(r);
         }},
        {"tween completion whose target object is destroyed",
         [&](core::EngineHost& e, core::GameObject& mover, Scheduled& r) {
             tweenTo(mover, r.gameObject());
             e.destroy(r.gameObject());
         }},
        {"delayed call whose component is destroyed",
         [](core::EngineHost& e, core::GameObject&, Scheduled& r) {
             r.Later(0.5f);
             e.destroy(r);
         }},
        {"delayed call whose object is destroyed at once",
         [](core::EngineHost& e, core::GameObject&, Scheduled& r) {
             r.Later(0.5f);
             e.destroyImmediate(r.gameObject());
         }},
        {"sequence whose component is destroyed",
         [](core::EngineHost& e, core::GameObject&, Scheduled& r) {
             r.Run();
             e.destroy(r);
         }},
        {"sequence whose object is destroyed",
         [](core::EngineHost& e, core::GameObject&, Scheduled& r) {
             r.Run();
             e.destroy(r.gameObject());
         }},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps the destroyed objects and leftover work of one case out
        // of the next.
        core::EngineHost engine;
        std::vector<std::string> errors;
        int sink = core::log::attachSink([&](const core::LogLine& l) {
            if (l.level == core::LogLevel::Error) errors.push_back(l.message);
        });
        auto& mover = engine.createObject("Mover");
        auto& receiver = engine.createObject("Cheese").addComponent<Scheduled>();
        engine.runFrame(1 / 60.0f);
        // The counter is shared by all cases, so it is cleared before each one.
        Scheduled::calls = 0;
        c.scheduleThenDestroy(engine, mover, receiver);
        // Sixty frames make one second, twice the half second that everything was scheduled for,
        // so a call that still came would be counted.
        for (int i = 0; i < 60; ++i) engine.runFrame(1 / 60.0f);
        // The sink refers to the local error list and must be gone before that list is.
        core::log::detachSink(sink);
        EXPECT_EQ(Scheduled::calls, 0) << c.label;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << c.label << ": " << errors.front();
        EXPECT_EQ(core::tweens().activeCount(), 0u) << c.label;
    }
}

// The counterpart to the quiet cases: the target is alive and simply lacks the operation, which
// points to a wrong name and must be reported.
TEST(DestroyedTargets, ACompletionNamingAnOperationTheTargetNeverHadIsStillAnError) {
    core::EngineHost engine;
    std::vector<std::string> errors;
    int sink = core::log::attachSink([&](const core::LogLine& l) {
        if (l.level == core::LogLevel::Error) errors.push_back(l.message);
    });
    auto& mover = engine.createObject("Mover");
    auto& plain = engine.createObject("Plain");
    core::tweens().moveLocal(mover, {1, 0, 0}, 0.1f).setOnComplete(plain, "Arrived");
    // The tween takes 0.1 seconds, or 6 frames, so 10 frames are enough for it to complete.
    for (int i = 0; i < 10; ++i) engine.runFrame(1 / 60.0f);
    core::log::detachSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "tween completion: \"Plain\" has no operation \"Arrived\"");
}

}  // namespace

SNACKBOX_REGISTER(Scheduled, "DestroyedTargetsTest.Scheduled");
