#pragma once
// The player's settings: a panel of on/off switches over the screen, opened
// by a gear (the launcher's, the pause panel's). Each switch keeps a stored
// integer (1 on, 0 off; a key never written reads as on) and writes it the
// moment it is toggled, so the change holds at once and after a restart.
// A switch shows its state twice over: the track's colour with the knob at
// its end, and the word on it.
#include <string>
#include <vector>

#include "core/Game.h"

// Objects, not their widgets: a template's references to components of its
// own children are not carried over to its copies.
struct SettingsSwitch {
    std::string key;                    // the stored integer, e.g. "Sound"
    core::Ref<core::GameObject> track;  // with a UIImage
    core::Ref<core::GameObject> knob;   // with a UIRect
    core::Ref<core::GameObject> state;  // with a UIRect and a UIText
    static void describe(core::RecordBuilder<SettingsSwitch>& r);
};

class SettingsPanel : public core::Component {
public:
    core::Ref<core::GameObject> panel;
    std::vector<SettingsSwitch> switches;

    void onStarted() override;
    void Open();
    void Close();
    // Flips the switch of that key; a key no switch has is an error line.
    void Toggle(const std::string& key);
    static void describe(core::TypeBuilder<SettingsPanel>& t);

    static constexpr core::Color kOnColour{0.3f, 0.75f, 0.38f, 1};
    static constexpr core::Color kOffColour{0.6f, 0.6f, 0.64f, 1};

private:
    void show(const SettingsSwitch& s);
};
