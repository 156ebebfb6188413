/*
 * Turns layout in reference pixels into screen rectangles, working down from the area above a
 * banner through each ancestor that has a UIRect.
 */
#include "core/UIRect.h"

#include "core/AdSdk.h"
#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

Vec2 UIRect::screenScale() {
    Vec2 screen = Engine::exists() ? Engine::current().input().screenSize() : kReferenceSize;
    return screen / kReferenceSize;
}

ScreenRect UIRect::usableArea() {
    Vec2 scale = screenScale();
    float inset = 0;
    if (Engine::exists())
        if (auto* ads = Engine::current().findService<AdSdk>()) inset = ads->bannerHeight();
    // On a 1440x2560 screen a banner height of 128 gives a bottom edge at 256 and a height of
    // 2304, so layoutScale() is 2 by 1.8.
    return {{0, inset * scale.y}, {kReferenceSize.x * scale.x, (kReferenceSize.y - inset) * scale.y}};
}

Vec2 UIRect::layoutScale() { return usableArea().size / kReferenceSize; }

ScreenRect UIRect::screenRect() const {
    Vec2 scale = layoutScale();
    ScreenRect parentRect = usableArea();
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* r = p->getComponent<UIRect>()) {
            // The nearest rect already includes its own ancestors through recursion, so the walk
            // stops here.
            parentRect = r->screenRect();
            break;
        }
    Vec2 pivotAt = parentRect.min + anchor * parentRect.size + offset * scale;
    ScreenRect rect;
    rect.size = size * scale;
    rect.min = pivotAt - pivot * rect.size;
    return rect;
}

void UIRect::describe(TypeBuilder<UIRect>& t) {
    t.field("anchor", &UIRect::anchor)
        .field("pivot", &UIRect::pivot)
        .field("offset", &UIRect::offset)
        .field("size", &UIRect::size);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIRect, "UIRect");
