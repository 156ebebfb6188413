#pragma once
// A coloured (optionally textured) rectangle filling its UIRect; a fill amount
// below 1 draws only part of it, as progress bars and timers do.
#include <memory>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"

namespace core {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UIImage : public Component {
public:
    Color color{1, 1, 1, 1};
    std::shared_ptr<Sprite> sprite;  // null: plain colour
    FillMethod fillMethod = FillMethod::None;

    // Kept in 0..1. Horizontal fills from the left, vertical from the bottom,
    // radial clockwise from the top; with None the whole image is drawn.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    static void describe(TypeBuilder<UIImage>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace core

SNACKBOX_ENUM(core::FillMethod, {core::FillMethod::None, "none"}, {core::FillMethod::Horizontal, "horizontal"},
              {core::FillMethod::Vertical, "vertical"}, {core::FillMethod::Radial, "radial"});
