/*
 * Checks the engine's rules for object lifetime, searches, parenting, the frame loop, cloning and
 * errors. Each test builds its own EngineHost, and time moves only when the test calls runFrame,
 * so deferred work such as destruction can be looked at before and after a frame. The small
 * components defined here act from inside a frame, where the test body cannot. Results are read
 * back through searches, component fields, physics rays and the captured log.
 */
#include <gtest/gtest.h>

#include "core/BoxCollider.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Registry.h"
#include "core/SpriteRenderer.h"
#include "fixture_components/Probe.h"
#include "support/LogCapture.h"

namespace {

using test_support::LogCapture;

// Destroys a named object from its Frame hook every frame, with a delay.
class Destroyer : public core::Component {
public:
    core::Ref<core::GameObject> victim;
    float delay = 0;
    void onFrame() override {
        // The handle turns false once the object is gone, which ends the requests. While the delay
        // runs it is still true, so a new request is made each frame.
        if (victim) core::engine().destroy(*victim, delay);
    }
};

// Records whether a search still finds an object destroyed earlier in the same frame.
class SearchAfterDestroy : public core::Component {
public:
    bool foundAfterDestroy = false;
    void onFrame() override {
        auto* probe = core::engine().findFirst<test::Probe>();
        // Once the probe is gone, later frames return here and leave the recorded result alone.
        if (!probe) return;
        core::engine().destroy(probe->gameObject());
        // Compares with the same probe, so finding some other one would not count.
        foundAfterDestroy = core::engine().findFirst<test::Probe>() == probe;
    }
};

constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TEST(EngineTest, DestroyedObjectIsFoundUntilTheEndOfItsFrame) {
    core::EngineHost engine;
    engine.createObject("probe").addComponent<test::Probe>();
    auto& searcher = engine.createObject("searcher").addComponent<SearchAfterDestroy>();
    engine.runFrame(kDt);
    // The search inside the frame still saw the object; the two checks after it show that it was
    // gone when runFrame returned.
    EXPECT_TRUE(searcher.foundAfterDestroy);
    EXPECT_EQ(engine.findFirst<test::Probe>(), nullptr);
    EXPECT_EQ(engine.findPath("probe"), nullptr);
}

TEST(EngineTest, DelayedDestructionRequestedEveryFrameHappensOnceAtTheFirstRequestsTime) {
    core::EngineHost engine;
    LogCapture log;
    auto& victim = engine.createObject("victim");
    victim.addComponent<test::Probe>().label = "victim";
    auto& d = engine.createObject("destroyer").addComponent<Destroyer>();
    d.victim = &victim;
    d.delay = 0.5f;
    // The first request comes in the first frame, at game time 1/60.
    int frames = 0;
    // If each request started the delay afresh, the victim would never go. The cap of 200 frames
    // makes that a failed check instead of an endless loop.
    while (engine.findPath("victim") && frames < 200) {
        engine.runFrame(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 31);  // due at 1/60 + 0.5, i.e. the end of frame 31
    EXPECT_EQ(log.count("victim:Destroyed"), 1);
}

TEST(EngineTest, ReparentingKeepsWorldPlacementAndAppendsAsLastChild) {
    core::EngineHost engine;
    auto& a = engine.createObject("a");
    a.transform().setLocalPosition({1, 2, 3});
    // The new parent is moved, turned and scaled, so b can keep its place in the world only if its
    // local values are worked out again.
    a.transform().setLocalEulerAngles({0, 90, 0});
    a.transform().setLocalScale({2, 2, 2});
    auto& b = engine.createObject("b");
    b.transform().setLocalPosition({-4, 0, 1});
    b.transform().setLocalEulerAngles({10, 20, 30});
    // Takes index 0, so that the check for index 1 below shows b was added at the end.
    engine.createObject("first", &a.transform());

    b.transform().setParent(&a.transform());

    EXPECT_EQ(a.childCount(), 2);
    EXPECT_EQ(&a.child(1), &b);
    core::Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, -4, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
    core::Vec3 e = b.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    // The parent's scale is 2, so the local scale has to become 0.5 for the world scale to stay 1.
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
}

TEST(EngineTest, DeactivatedParentHidesChildrenFromSearchesButNotDisabledComponents) {
    core::EngineHost engine;
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent.transform());
    auto& probe = child.addComponent<test::Probe>();
    probe.setEnabled(false);
    // A disabled component on an active object is still found, so callers that want enabled ones
    // must check for themselves.
    EXPECT_EQ(engine.findFirst<test::Probe>(), &probe);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(engine.findFirst<test::Probe>(), nullptr);
    // Looking up an object by path ignores whether it is active, unlike the component searches.
    EXPECT_EQ(engine.findPath("parent/child"), &child);
}

// A derived probe, to show that searches for a base type find it.
class LoudProbe : public test::Probe {};

TEST(EngineTest, SearchesAnswerInSceneOrderWhateverTheOrderOfCreation) {
    core::EngineHost engine;
    auto& kept = engine.createObject("kept");
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    auto& bChild = engine.createObject("bChild", &b.transform());
    auto& aChild = engine.createObject("aChild", &a.transform());
    engine.keepAcrossLoads(kept);  // kept roots come after the scene's
    // Created in an order unlike the scene's.
    auto& inKept = kept.addComponent<test::Probe>();
    auto& inBChild = bChild.addComponent<LoudProbe>();
    auto& inAChild = aChild.addComponent<test::Probe>();
    auto& inB = b.addComponent<test::Probe>();
    auto& inA2 = a.addComponent<LoudProbe>();
    auto& inA1 = a.addComponent<test::Probe>();

    using Found = std::vector<test::Probe*>;
    // The order is depth first: an object's own components in the order they were attached, then
    // its children, then the next root. That puts inA2 before inA1, and the kept object last
    // although it was created first.
    EXPECT_EQ(engine.findAll<test::Probe>(), (Found{&inA2, &inA1, &inAChild, &inB, &inBChild, &inKept}));
    EXPECT_EQ(engine.findFirst<test::Probe>(), &inA2);
    EXPECT_EQ(engine.findAll<LoudProbe>(), (std::vector<LoudProbe*>{&inA2, &inBChild}));

    // Hides three probes at once, the two on a and the one on its child, without destroying them.
    a.setActive(false);
    // Takes effect without a frame, so the next search must already leave this probe out.
    engine.destroyImmediate(inB);
    EXPECT_EQ(engine.findAll<test::Probe>(), (Found{&inBChild, &inKept}));
    EXPECT_EQ(engine.findFirst<LoudProbe>(), &inBChild);

    bChild.transform().setParent(nullptr);  // now the scene's last root
    a.setActive(true);
    // Reactivated probes return to their old places, and bChild, now a root, still comes before
    // the kept object.
    EXPECT_EQ(engine.findAll<test::Probe>(), (Found{&inA2, &inA1, &inAChild, &inBChild, &inKept}));
    // Searching by registry entry gives inA1 and passes over the derived inA2, which the template
    // search for the same type returns first.
    EXPECT_EQ(engine.findFirst(*core::Registry::instance().find(std::type_index(typeid(test::Probe)))), &inA1);
}

// Sorting by scene order needs a strict order: a sort fed a component that
// precedes itself reads past its range.
TEST(EngineTest, SceneOrderIsStrict) {
    core::EngineHost engine;
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    auto& aChild = engine.createObject("aChild", &a.transform());
    // Covers the different ways two components can relate: on the same object, on parent and
    // child, and under separate roots.
    std::vector<core::Component*> all{&a.addComponent<test::Probe>(), &a.addComponent<test::Probe>(),
                                      &aChild.addComponent<test::Probe>(), &b.addComponent<test::Probe>()};
    // The sum counts how many of the two directions hold. It must be 0 for a component against
    // itself and exactly 1 for two different ones.
    for (auto* x : all)
        for (auto* y : all) EXPECT_EQ(engine.precedes(*x, *y) + engine.precedes(*y, *x), x == y ? 0 : 1);
}

// Ways a type can come by its per-frame hooks, each of which the loop must call.
struct Ticker : core::Component {
    int frames = 0, lateFrames = 0, steps = 0;
    void onFrame() override { ++frames; }
    void onLateFrame() override { ++lateFrames; }
    void onPhysicsStep() override { ++steps; }
};
// Overrides nothing itself, so its hooks are found only if inherited overrides count.
struct InheritedTicker : Ticker {};
// The override is private, so code outside the class cannot name it. Adding 10 instead of 1 shows
// which version ran.
class PrivateTicker : public Ticker {
    void onFrame() override { frames += 10; }
};

TEST(EngineTest, LoopCallsEveryOverriddenHookHoweverTheTypeCameByIt) {
    core::EngineHost engine;
    auto& o = engine.createObject("o");
    Ticker& plain = o.addComponent<Ticker>();
    Ticker& inherited = o.addComponent<InheritedTicker>();
    Ticker& hidden = o.addComponent<PrivateTicker>();
    // Handed over as a finished object instead of being built by addComponent, so the engine gets
    // it by another route.
    Ticker& unknown = static_cast<Ticker&>(o.attachComponent(std::make_unique<InheritedTicker>()));
    // Each frame is exactly one fixed step long, so three frames must bring three physics steps.
    for (int i = 0; i < 3; ++i) engine.runFrame(core::Time::kFixedStep);
    for (Ticker* t : {&plain, &inherited, &unknown}) {
        EXPECT_EQ(t->frames, 3);
        EXPECT_EQ(t->lateFrames, 3);
        EXPECT_EQ(t->steps, 3);
    }
    // Three calls of the private override give 30; a call of the base version as well would give
    // 33.
    EXPECT_EQ(hidden.frames, 30);
}

// Clones of templates made only of recyclable types are reused once destroyed;
// each must still be indistinguishable from a fresh clone.
TEST(EngineTest, DestroyedClonesOfATemplateComeBackAsFreshClones) {
    core::EngineHost engine;
    // The prototype is built outside the engine, so the searches below count only its clones.
    core::GameObject prototype("Sticker");
    prototype.addComponent<core::BoxCollider>().size = {1, 2, 3};
    prototype.addComponent<core::SpriteRenderer>();

    auto& first = engine.clone(prototype);
    core::Ref<core::GameObject> firstObject(first);
    core::Ref<core::BoxCollider> firstBox(first.getComponent<core::BoxCollider>());
    // The size, name, position and enabled flag are all changed so that anything left over in a
    // reused clone would show up in the checks below.
    firstBox->size = {9, 9, 9};
    first.setName("Changed");
    first.transform().setLocalPosition({5, 5, 5});
    first.getComponent<core::SpriteRenderer>()->setEnabled(false);
    engine.destroy(first);
    // Destruction is carried out during this frame, so only afterwards can the clone be reused.
    engine.runFrame(core::Time::kFixedStep);

    auto& second = engine.clone(prototype);
    EXPECT_FALSE(firstObject);  // old handles stay dead whatever memory is reused
    EXPECT_FALSE(firstBox);
    EXPECT_EQ(second.name(), "Sticker");
    EXPECT_EQ(second.transform().localPosition(), core::Vec3(0));
    EXPECT_EQ(second.getComponent<core::BoxCollider>()->size, core::Vec3(1, 2, 3));
    EXPECT_TRUE(second.getComponent<core::SpriteRenderer>()->enabled());
    EXPECT_EQ(engine.findAll<core::BoxCollider>().size(), 1u);
    engine.runFrame(core::Time::kFixedStep);
    // The ray falls through the origin, where the new clone stands. A hit shows that it takes part
    // in physics again, and not only in searches.
    auto hit = core::Physics::in(engine).raycast({{0, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, second.getComponent<core::BoxCollider>());

    // A clone that game code built onto does not come back with what was added.
    second.addComponent<test::Probe>();
    engine.destroy(second);
    engine.runFrame(core::Time::kFixedStep);
    auto& third = engine.clone(prototype);
    EXPECT_EQ(third.getComponent<test::Probe>(), nullptr);
    // Just the prototype's collider and sprite renderer; the probe added to the earlier clone must
    // not return.
    EXPECT_EQ(third.components().size(), 2u);
}

TEST(EngineTest, CloneOfASceneObjectMapsInternalReferencesAndKeepsOutsideOnes) {
    core::EngineHost engine;
    auto& outside = engine.createObject("outside");
    auto& original = engine.createObject("original");
    auto& inner = engine.createObject("inner", &original.transform());
    auto& p1 = original.addComponent<test::Probe>();
    // Points inside the tree that gets cloned, while the second probe points outside it.
    p1.target = &inner;
    auto& p2 = inner.addComponent<test::Probe>();
    p2.target = &outside;

    auto& copy = engine.clone(original, {3, 0, 0}, core::Quat{1, 0, 0, 0});

    auto* c1 = copy.getComponent<test::Probe>();
    ASSERT_NE(c1, nullptr);
    // Must be the copy's own child. If it were still inner, changes made through the copy would
    // reach the original.
    EXPECT_EQ(c1->target.getOrNull(), &copy.child(0));
    EXPECT_EQ(copy.child(0).getComponent<test::Probe>()->target.getOrNull(), &outside);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 3);
}

TEST(EngineTest, ExceptionInAHookIsOneErrorLineAndTheLoopGoesOn) {
    core::EngineHost engine;
    LogCapture log;
    auto& probe = engine.createObject("p").addComponent<test::Probe>();
    engine.runFrame(kDt);
    // The exception is caught inside guarded, which builds the log line from the component, the
    // name given here and the exception's text.
    engine.guarded(probe, "Break", [&] { probe.Break(); });
    engine.runFrame(kDt);
    // Two frames counted, one before the exception and one after, so the component is not switched
    // off by it.
    EXPECT_EQ(probe.frames, 2);
    ASSERT_EQ(log.count("test.Probe.Break on \"p\": missing reference: unset reference"), 1);
}

// A placement changed while nothing watched placements is heard again once
// something does: a wall moved before the physics world exists, then given a
// collider and moved again, stands where it was moved last.
TEST(EngineTest, PlacementChangedBeforeAnythingWatchedIsHeardOnceSomethingDoes) {
    core::EngineHost engine;
    auto& wall = engine.createObject("Wall");
    wall.transform().setLocalPosition({-5, 0, 0});
    // This frame runs with the wall already moved but without any collider on it.
    engine.runFrame(1.0f / 60);
    wall.addComponent<core::BoxCollider>();
    engine.runFrame(1.0f / 60);
    // This second move is the one that could get lost, because the first was made when nothing was
    // listening.
    wall.transform().setLocalPosition({5, 0, 0});
    engine.runFrame(1.0f / 60);
    // The ray falls along x = 5, the last position, so a collider still standing at -5 is not what
    // it is aimed at.
    auto hit = core::Physics::in(engine).raycast({{5, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &wall);
}
