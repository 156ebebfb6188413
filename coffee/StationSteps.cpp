/*
 * Builds the station effects from engine clones and edits the line's children in place. Cups are
 * deactivated rather than removed, so child indices in the line stay valid for the caller.
 */
#include "coffee/StationSteps.h"

#include "coffee/ChildMove.h"
#include "coffee/nailCtr.h"

namespace coffee {

namespace {
constexpr int kBurstPieces = 5;
}

core::GameObject& takeCupIntoArm(core::GameObject& cup, core::GameObject& clonePos) {
    core::GameObject& copy = core::engine().clone(cup, clonePos.transform().position(), core::Quat{1, 0, 0, 0});
    core::Ref<core::Rigidbody>(copy.getComponent<core::Rigidbody>())->detectCollisions = false;
    copy.transform().setParent(&clonePos.transform());
    // An enabled ChildMove would go on pulling the copy's x toward the runner's hand and away from
    // the arm.
    core::Ref<ChildMove>(copy.getComponent<ChildMove>())->setEnabled(false);
    cup.setActive(false);
    return copy;
}

void burstPieces(const std::vector<core::TemplateRef>& parts, core::Transform& at) {
    core::Random& random = core::engine().random();
    for (int n = 0; n < kBurstPieces; ++n) {
        // Drawn anew for each piece, so the same part can appear more than once in a burst.
        const core::TemplateRef& part = core::at(parts, random.range(0, static_cast<int>(parts.size())));
        core::GameObject& piece = core::engine().clone(part.get(), at.position(), core::Quat{1, 0, 0, 0});
        float x = random.range(5.0f, 10.0f);
        float y = random.range(30.0f, 45.0f);
        float z = random.range(10.0f, 15.0f);
        core::Ref<core::Rigidbody>(piece.getComponent<core::Rigidbody>())->addForce({x, y, z});
    }
}

void markLineEnd(core::GameObject& line, int lastIndex) {
    const int n = line.childCount();
    for (int i = 1; i <= n - 2; ++i) core::Ref<nailCtr>(line.child(i).getComponent<nailCtr>())->isLast = false;
    // Set after the loop, because lastIndex may lie in the range just cleared. With 5 children the
    // loop clears 1, 2 and 3, and lastIndex 3 still ends up marked.
    core::Ref<nailCtr>(line.child(lastIndex).getComponent<nailCtr>())->isLast = true;
}

}  // namespace coffee
