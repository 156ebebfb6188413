/*
 * Turns the obstacle every frame and, once onetimenail is raised, bursts its pieces from the same
 * frame step.
 */
#include "coffee/rotateObstacle.h"

#include "core/Registration.h"

#include "coffee/StationSteps.h"

namespace {
// Per frame, on purpose not scaled by frame time.
constexpr float kDegreesPerFrame = 2.0f;
}  // namespace

void rotateObstacle::onFrame() {
    // Holding the obstacle still does not hold back the burst below.
    if (!ras) transform().rotate({kDegreesPerFrame, 0, 0});
    if (onetimenail) {
        // Lowered before the burst, so one request gives one burst and not one per frame.
        onetimenail = false;
        coffee::burstPieces(nailsparts, *tr);
    }
}

void rotateObstacle::describe(core::TypeBuilder<rotateObstacle>& t) {
    t.field("onetimenail", &rotateObstacle::onetimenail)
        .field("nailsparts", &rotateObstacle::nailsparts)
        .field("tr", &rotateObstacle::tr)
        .field("ras", &rotateObstacle::ras);
}

SNACKBOX_REGISTER(rotateObstacle, "rotateObstacle");
