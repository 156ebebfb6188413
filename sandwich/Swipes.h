#pragma once
// The eight compass directions a swipe can be read as, with the values the
// scene data and the log rely on.
#include "core/Game.h"

namespace Sandwich {

enum class Swipes {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    TopLeft = 4,
    BottomLeft = 5,
    Right = 6,
    TopRight = 7,
    BottomRight = 8,
};

}  // namespace Sandwich

SNACKBOX_ENUM(Sandwich::Swipes, {Sandwich::Swipes::None, "None"}, {Sandwich::Swipes::Up, "Up"},
              {Sandwich::Swipes::Down, "Down"}, {Sandwich::Swipes::Left, "Left"},
              {Sandwich::Swipes::TopLeft, "TopLeft"}, {Sandwich::Swipes::BottomLeft, "BottomLeft"},
              {Sandwich::Swipes::Right, "Right"}, {Sandwich::Swipes::TopRight, "TopRight"},
              {Sandwich::Swipes::BottomRight, "BottomRight"});
