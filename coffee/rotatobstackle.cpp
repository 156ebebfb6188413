/*
 * Waits for a cup to raise onetimenail on a hit, then bursts the pieces from its own frame step.
 */
#include "coffee/rotatobstackle.h"

#include "core/Registration.h"

#include "coffee/StationSteps.h"

void rotatobstackle::onFrame() {
    if (!onetimenail) return;
    // Several hits before this step share the flag and give a single burst.
    onetimenail = false;
    coffee::burstPieces(nailsparts, *tr);
}

void rotatobstackle::describe(core::TypeBuilder<rotatobstackle>& t) {
    t.field("onetimenail", &rotatobstackle::onetimenail)
        .field("nailsparts", &rotatobstackle::nailsparts)
        .field("tr", &rotatobstackle::tr)
        .field("ras", &rotatobstackle::ras);
}

SNACKBOX_REGISTER(rotatobstackle, "rotatobstackle");
