#pragma once
// Haptic feedback. Phones vibrate; the desktop front end shakes the screen
// instead, by subscribing to requests. Requests are counted per kind for
// scenarios ("expect haptics KIND N").
//
// Game code reaches it two ways: the static facility Haptics (initialise,
// short pop) and the HapticsController component (vibrate, light impact,
// success). Both go to the engine's HapticsService; without one installed
// they do nothing. With the stored setting "Vibration" at 0 the player has
// turned vibration off: no request is made, heard or counted.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Engine.h"

namespace core {

enum class HapticKind { Pop, Vibrate, Light, Success };
// "pop", "vibrate", "light", "success".
const char* hapticKindName(HapticKind kind);
std::optional<HapticKind> parseHapticKind(const std::string& name);

class HapticsService : public Subsystem {
public:
    using Listener = std::function<void(HapticKind)>;
    static constexpr const char* kVibrationSetting = "Vibration";

    explicit HapticsService(Engine& engine) : engine_(engine) {}

    void request(HapticKind kind);
    int count(HapticKind kind) const;
    bool initialised() const { return initialised_; }
    void initialise() { initialised_ = true; }

    // Returns an id for unsubscribe.
    int subscribe(Listener listener);
    void unsubscribe(int id);

private:
    Engine& engine_;
    bool initialised_ = false;
    std::map<HapticKind, int> counts_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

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
