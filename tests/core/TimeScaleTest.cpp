/*
 * Drives a fresh TimeScale through scripted sequences of holds, releases and scene changes, and
 * compares the effective factor after every step. Each reason keeps one factor of its own and the
 * effective scale is the product of those held, so a single 0 freezes time until its own reason
 * lets go.
 */
#include "core/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using core::TimeHold;

struct Step {
    enum { Hold, Release, SceneChange } kind;
    // Ignored for a SceneChange step, which names no reason; factor counts for Hold steps only.
    TimeHold reason;
    float factor;
    float effective;  // after the step
};

TEST(TimeScale, EachReasonHoldsAndReleasesOnlyItsOwnFactor) {
    const Step A = {Step::Hold, TimeHold::Advert, 0, 0};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Holding a reason again replaces its factor: Game goes from 0.25 to 0.5 under the pause, and
    // releasing the pause gives 0.5, not 0.125. A scene change drops Game and Pause but keeps
    // Advert, so time runs at 1 only after the advert is released.
    const std::vector<Case> cases = {
        {"advert then pause, advert ends first",
         {A,
          {Step::Hold, TimeHold::Pause, 0, 0},
          {Step::Release, TimeHold::Advert, 0, 0},
          {Step::Release, TimeHold::Pause, 0, 1}}},
        {"pause then advert, pause ends first",
         {{Step::Hold, TimeHold::Pause, 0, 0},
          A,
          {Step::Release, TimeHold::Pause, 0, 0},
          {Step::Release, TimeHold::Advert, 0, 1}}},
        {"slow motion under the pause",
         {{Step::Hold, TimeHold::Game, 0.25f, 0.25f},
          {Step::Hold, TimeHold::Pause, 0, 0},
          {Step::Hold, TimeHold::Game, 0.5f, 0},
          {Step::Release, TimeHold::Pause, 0, 0.5f}}},
        {"factors multiply", {{Step::Hold, TimeHold::Game, 0.5f, 0.5f}, {Step::Hold, TimeHold::Pause, 0.5f, 0.25f}}},
        {"a scene change keeps a showing advert's freeze",
         {{Step::Hold, TimeHold::Game, 0.25f, 0.25f},
          A,
          {Step::Hold, TimeHold::Pause, 0, 0},
          {Step::SceneChange, TimeHold::Game, 0, 0},
          {Step::Release, TimeHold::Advert, 0, 1}}},
        {"a scene change ends the pause and the game's own stop",
         {{Step::Hold, TimeHold::Game, 0, 0},
          {Step::Hold, TimeHold::Pause, 0, 0},
          {Step::SceneChange, TimeHold::Game, 0, 1}}},
        {"a negative or not-a-number factor holds at 0",
         {{Step::Hold, TimeHold::Game, -2, 0},
          {Step::Hold, TimeHold::Game, std::nanf(""), 0},
          {Step::Hold, TimeHold::Game, 2, 2}}},
    };
    for (const Case& c : cases) {
        core::TimeScale scale;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.kind == Step::Hold) scale.hold(s.reason, s.factor);
            if (s.kind == Step::Release) scale.release(s.reason);
            if (s.kind == Step::SceneChange) scale.sceneChanged();
            // Checking inside the loop catches a wrong value in the middle of a sequence that ends
            // correctly. A NaN that leaked through would fail too, as it equals nothing.
            EXPECT_FLOAT_EQ(scale.effective(), s.effective) << c.name << ", step " << i;
        }
    }
}

}  // namespace
