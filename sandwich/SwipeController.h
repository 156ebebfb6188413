#pragma once
// The fold of one movable slice: armed while the pointer is held on it, it
// turns over onto its fixed target `newParent` when swiped (or by the keys
// a/d/w/s while armed, developers only), or by an arrow key, then joins the target's stack and, for a bread slice,
// decides the level.
#include "core/Game.h"

namespace Sandwich {

class SwipeController : public core::Component {
public:
    core::Vec3 cureentDir{0, 0, 0};
    // True unless the pointer went down on this slice and no fold has started since.
    bool ismoving = true;
    core::Vec3 posVector{0, 0, 0};
    float angle = 0;
    float progressVal = 0;
    core::Ref<core::Transform> newParent;

    static constexpr float kStackStep = 0.07f;

    void LeftMove();
    void RightMove();
    void UpMove();
    void DownMove();
    core::Sequence Move(core::Vec3 dir);

    // A slice in flight ignores presses: a second fold would land it twice.
    // Until Play, the start menu is up and no slice is armed.
    void onPointerPressed() override;
    void onPointerReleased() override { ismoving = true; }
    void onFrame() override;

    // The landing: called by the move tween when it ends.
    void MakeChild();
    void DestroyIngredients();
    // Stops a fold in flight where it is and puts the slice back where it lay,
    // so that nothing lands once its level has been left.
    void CancelFold();
    bool folding() const { return inFlight; }
    // Folds started so far: a press that saw this number unchanged at its
    // release moved nothing.
    int foldsStarted() const { return foldCount; }

    static void describe(core::TypeBuilder<SwipeController>& t);

private:
    void startFold(core::Vec3 dir);
    void foldByArrowKey();
    const core::Transform& stackBase(const core::Transform& target) const;
    float stackTop(const core::Transform& base) const;
    float topInFlightOnto(const core::Transform& base) const;

    bool inFlight = false;
    int foldCount = 0;
    core::Vec3 restPosition{0, 0, 0};
    core::Quat restRotation{1, 0, 0, 0};
};

}  // namespace Sandwich
