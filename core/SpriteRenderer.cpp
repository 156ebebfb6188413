/*
 * Describes the sprite and its tint under string names and registers the type as "SpriteRenderer".
 */
#include "core/SpriteRenderer.h"

#include "core/Registry.h"

namespace core {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color).recyclable();
}

}  // namespace core

SNACKBOX_REGISTER(core::SpriteRenderer, "SpriteRenderer");
