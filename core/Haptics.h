#pragma once
// Haptic feedback. Phones vibrate; the desktop front end shakes the screen
// instead, by subscribing to requests. Requests are counted per kind for
// scenarios ("expect haptics KIND N").
//
// Game code reaches it two ways: the static facility Haptics (initialise,
// short pop) and the HapticsController component (vibrate, light impact,
// success). Both go to the engine's HapticsService (core/HapticsService.h);
// without one installed they do nothing. With the stored setting "Vibration"
// at 0 the player has turned vibration off: no request is made, heard or
// counted.
namespace core {

enum class HapticKind { Pop, Vibrate, Light, Success };

// The static facility.
class Haptics {
public:
    static void initialise();
    // A short pop.
    static void pop();
    // Requests of that kind so far in the current engine.
    static int count(HapticKind kind);
};

}  // namespace core
