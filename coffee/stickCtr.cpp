/*
 * Dresses a sticker in a random colour and sprite at start, then moves it until a cup raises
 * stickmove.
 */
#include "coffee/stickCtr.h"

#include "core/Registration.h"

namespace {
constexpr float kDropLimitY = -0.185f;
}

void stickCtr::onStarted() {
    core::Ref<core::SpriteRenderer> renderer = getComponent<core::SpriteRenderer>();
    core::Random& random = core::engine().random();
    // Colour and sprite are drawn separately, so they can pair freely; each list needs at least
    // one entry.
    renderer->color = core::at(clr, random.range(0, static_cast<int>(clr.size())));
    renderer->sprite = core::at(spr, random.range(0, static_cast<int>(spr.size())));
}

void stickCtr::onFrame() {
    if (!stickmove) transform().translate({0, 0, speed * core::frameTime()});
    // The height is relative to the parent. A caught sticker sits at 0.0145 on its cup, well above
    // the limit, so it stays.
    if (transform().localPosition().y < kDropLimitY) core::engine().destroy(gameObject());
}

void stickCtr::describe(core::TypeBuilder<stickCtr>& t) {
    t.field("speed", &stickCtr::speed)
        .field("stickmove", &stickCtr::stickmove)
        .field("clr", &stickCtr::clr)
        .field("spr", &stickCtr::spr)
        .recyclable();
}

SNACKBOX_REGISTER(stickCtr, "stickCtr");
