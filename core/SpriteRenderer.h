#pragma once
// A flat sprite in the world, tinted by `color`; drawn by the front end.
#include <memory>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"

namespace core {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace core
