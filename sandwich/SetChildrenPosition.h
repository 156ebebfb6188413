#pragma once
// Lays out the pieces stacked on a slice: hands out heights in turn to named
// children, spaces the first three children evenly, and moves every bread
// piece held here to its final depth.
#include <string>
#include <vector>

#include "core/Game.h"

namespace Sandwich {

class SetChildrenPosition : public core::Component {
public:
    std::vector<float> positions;
    // Index into `positions` of the last height handed out.
    int childNumber = -1;
    float finalBreadPos = 0;

    // Every child whose name contains `childName` shows its mesh and takes the next height.
    void SetPos(const std::string& childName);
    // Spaces the first children 0.3 apart, then moves the bread 0.25 s later.
    void SetPos();
    void Poses();

    static void describe(core::TypeBuilder<SetChildrenPosition>& t);
};

}  // namespace Sandwich
