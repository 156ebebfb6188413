#pragma once
// The placement of a UI widget on the screen. Layout is written in reference
// pixels of a 720x1280 portrait screen. On a taller screen (a phone of 19.5:9
// or 21:9) the reference stays 720 wide and grows in height to the screen's
// shape, so widgets keep their size and follow their anchors to the screen's
// edges; a rect as tall as the 720x1280 screen grows with it. A screen wider
// than 9:16 (scripts of old windows) scales the 720x1280 reference per axis.
// Origin bottom-left, y up.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"

namespace core {

struct ScreenRect {
    Vec2 min{0, 0};   // bottom-left corner, pixels
    Vec2 size{0, 0};  // pixels
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class UIRect : public Component {
public:
    // The screen layouts are written for.
    static constexpr Vec2 kReferenceSize{720, 1280};

    // Point of the parent rect (0..1 each axis; (0,0) bottom-left) the widget hangs from.
    Vec2 anchor{0.5f, 0.5f};
    // Point of this rect (0..1) that sits at anchor + offset.
    Vec2 pivot{0.5f, 0.5f};
    // From the anchor point to the pivot, reference pixels.
    Vec2 offset{0, 0};
    // Reference pixels.
    Vec2 size{100, 100};

    // The rect on the screen in pixels, inside the nearest ancestor's UIRect
    // (or the usable area when there is none).
    ScreenRect screenRect() const;
    // The reference screen of the current screen's shape: 720 wide, at least
    // 1280 high.
    static Vec2 referenceSize();
    // The screen above a shown banner: the game's UI lays itself out, draws
    // and takes presses only there, the reference screen mapped onto it.
    static ScreenRect usableArea();
    // Screen pixels per reference pixel of the layout, per axis: the usable
    // area over the reference size.
    static Vec2 layoutScale();
    // Screen pixels per reference pixel of the whole screen, per axis.
    static Vec2 screenScale();

    static void describe(TypeBuilder<UIRect>& t);
};

}  // namespace core
