/*
 * Positions the children of this object in two separate ways. The named SetPos walks through the
 * positions list, one entry per call, with childNumber as its memory; the plain SetPos uses fixed
 * spacing and then schedules Poses for the bread.
 */
#include "sandwich/SetChildrenPosition.h"

#include "core/Registration.h"

namespace Sandwich {

namespace {

constexpr float kSpacing = 0.3f;
constexpr int kMaxSpacedChildren = 3;
constexpr float kPosesDelay = 0.25f;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

void SetChildrenPosition::SetPos(const std::string& childName) {
    // Starting from -1, the first call uses entry 0. The count rises even when no child matches,
    // and children matched by the same call share one height.
    ++childNumber;
    for (int i = 0; i < transform().childCount(); ++i) {
        core::GameObject& child = gameObject().child(i);
        if (!contains(child.name(), childName)) continue;
        core::Ref<core::MeshRenderer>(child.getComponent<core::MeshRenderer>())->setEnabled(true);
        child.transform().setLocalPosition({0, core::at(positions, childNumber), 0});
    }
}

void SetChildrenPosition::SetPos() {
    int count = transform().childCount();
    // Two children land at heights 0.3 and 0.6. With none, or more than three, no height changes,
    // but Poses is still scheduled.
    if (count >= 1 && count <= kMaxSpacedChildren)
        for (int i = 0; i < count; ++i)
            gameObject().child(i).transform().setLocalPosition({0, kSpacing * static_cast<float>(i + 1), 0});
    callLater("Poses", kPosesDelay);
}

void SetChildrenPosition::Poses() {
    for (int i = 0; i < transform().childCount(); ++i) {
        core::Transform& child = transform().child(i);
        // The match is case-sensitive and by substring. Height is kept while x returns to 0 and z
        // becomes finalBreadPos.
        if (contains(child.gameObject().name(), "Bread"))
            child.setLocalPosition({0, child.localPosition().y, finalBreadPos});
    }
}

void SetChildrenPosition::describe(core::TypeBuilder<SetChildrenPosition>& t) {
    t.field("positions", &SetChildrenPosition::positions)
        .field("childNumber", &SetChildrenPosition::childNumber)
        .field("finalBreadPos", &SetChildrenPosition::finalBreadPos)
        .op("Poses", &SetChildrenPosition::Poses)
        .op("SetPos", static_cast<void (SetChildrenPosition::*)()>(&SetChildrenPosition::SetPos))
        .op("SetPos", static_cast<void (SetChildrenPosition::*)(const std::string&)>(&SetChildrenPosition::SetPos));
}

}  // namespace Sandwich

SNACKBOX_REGISTER(Sandwich::SetChildrenPosition, "Sandwich.SetChildrenPosition");
