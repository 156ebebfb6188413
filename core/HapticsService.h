#pragma once
// The engine's haptics: requests from the Haptics facility and the
// HapticsController component, counted per kind and passed to whatever the
// front end subscribed (a phone's vibration, the desktop's screen shake).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Haptics.h"

namespace core {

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

}  // namespace core
