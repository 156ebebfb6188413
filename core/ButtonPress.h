#pragma once
// How a pressed button moves, for the UI system that sizes it and the
// renderer that draws it.
namespace core {

// The size a button is drawn at, as a factor of its own: it presses in over
// the first moments of a press, and after the release springs back from
// `from` a little past full size before it settles at 1.
inline constexpr float kPressedScale = 0.92f;
float pressInScale(float heldSeconds);
float springBackScale(float releasedSeconds, float from);

}  // namespace core
