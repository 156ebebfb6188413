/*
 * Computes where a widget lies in screen pixels from the screen's size, the banner's height and
 * its ancestors' rects. Nothing is cached: screenRect() climbs to the nearest ancestor with a
 * UIRect, which resolves itself the same way, and starts from usableArea() when there is none.
 */
#include "core/UIRect.h"

#include <algorithm>

#include "core/AdSdk.h"
#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {
Vec2 currentScreen() { return Engine::exists() ? Engine::current().input().screenSize() : UIRect::kReferenceSize; }
}  // namespace

Vec2 UIRect::referenceSize() {
    Vec2 screen = currentScreen();
    if (!(screen.x > 0 && screen.y > 0)) return kReferenceSize;
    // A 1080x2340 screen gives 720 * 2340 / 1080 = 1560, so the reference is 720x1560; a 1280x720
    // one gives 405 and keeps 1280.
    return {kReferenceSize.x, std::max(kReferenceSize.y, kReferenceSize.x * screen.y / screen.x)};
}

Vec2 UIRect::screenScale() { return currentScreen() / referenceSize(); }

ScreenRect UIRect::usableArea() {
    Vec2 scale = screenScale();
    Vec2 reference = referenceSize();
    float inset = 0;
    if (Engine::exists())
        if (auto* ads = Engine::current().findService<AdSdk>()) inset = ads->bannerHeight();
    return {{0, inset * scale.y}, {reference.x * scale.x, (reference.y - inset) * scale.y}};
}

Vec2 UIRect::layoutScale() { return usableArea().size / referenceSize(); }

ScreenRect UIRect::screenRect() const {
    Vec2 scale = layoutScale();
    ScreenRect parentRect = usableArea();
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* r = p->getComponent<UIRect>()) {
            parentRect = r->screenRect();
            break;
        }
    Vec2 pivotAt = parentRect.min + anchor * parentRect.size + offset * scale;
    Vec2 grown = size;
    // With a 720x1560 reference, a height of 1280 grows by 280 to 1560, while a height of 100
    // stays.
    if (grown.y >= kReferenceSize.y) grown.y += referenceSize().y - kReferenceSize.y;
    ScreenRect rect;
    rect.size = grown * scale;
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
