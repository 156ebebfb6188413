#pragma once
// The one line a player sees when progress is not reaching the store: shown
// for a few seconds when the trouble begins, once for each run of trouble,
// over whatever game is playing. The front end draws it; the log gets it too.
#include "core/Settings.h"

namespace core {

class SettingsNotice {
public:
    static constexpr float kShownSeconds = 5.0f;

    // `seconds`: real time since the last call.
    void update(const Settings& settings, float seconds);
    // The line to show now, or null.
    const char* text() const { return shownFor_ > 0 ? text_ : nullptr; }

    static const char* textFor(SettingsTrouble trouble);

private:
    SettingsTrouble seen_ = SettingsTrouble::None;
    const char* text_ = nullptr;
    float shownFor_ = 0;
};

}  // namespace core
