/*
 * Draws each switch from its stored integer and writes that integer back on a toggle. Start,
 * opening and toggling all go through show, which reads the store afresh, so the panel keeps no
 * on/off state of its own.
 */
#include "shell/SettingsPanel.h"

#include "core/Registration.h"

namespace {

// A part of a switch without the widget it needs ends the hook with one error line.
template <class T>
T& widget(const core::Ref<core::GameObject>& part, const char* type) {
    T* w = part->getComponent<T>();
    if (!w) throw core::MissingReference(std::string("no ") + type + " on \"" + part->path() + "\"");
    return *w;
}

// Any nonzero value counts as on, not just 1.
bool isOn(const std::string& key) { return core::settings().getInt(key, 1) != 0; }

// The knob sits at the track's end, the word in the space it leaves.
constexpr float kKnobInset = 6;
constexpr float kWordOnLeft = 0.34f, kWordOnRight = 0.66f;

}  // namespace

void SettingsSwitch::describe(core::RecordBuilder<SettingsSwitch>& r) {
    r.field("key", &SettingsSwitch::key)
        .field("track", &SettingsSwitch::track)
        .field("knob", &SettingsSwitch::knob)
        .field("state", &SettingsSwitch::state);
}

void SettingsPanel::onStarted() {
    // Hidden first: a switch that lacks a widget throws out of this hook, and the panel must not
    // stay on screen then.
    panel->setActive(false);
    for (const auto& s : switches) show(s);
}

void SettingsPanel::Open() {
    // Redrawn on each opening, since another panel may have changed the same keys meanwhile.
    for (const auto& s : switches) show(s);
    panel->setActive(true);
}

void SettingsPanel::Close() { panel->setActive(false); }

void SettingsPanel::Toggle(const std::string& key) {
    for (const auto& s : switches)
        if (s.key == key) {
            // Stored before show, which reads the store. A key never written reads as 1, so its
            // first toggle stores 0.
            core::settings().setInt(key, isOn(key) ? 0 : 1);
            show(s);
            // Without this return, a second entry with the same key would flip the value straight
            // back.
            return;
        }
    core::log::error("SettingsPanel on \"" + gameObject().path() + "\": no switch for \"" + key + "\"");
}

void SettingsPanel::show(const SettingsSwitch& s) {
    bool on = isOn(s.key);
    widget<core::UIImage>(s.track, "UIImage").color = on ? kOnColour : kOffColour;
    auto& knob = widget<core::UIRect>(s.knob, "UIRect");
    float end = on ? 1.0f : 0.0f;
    knob.anchor.x = end;
    // Pivot and anchor share the end, so the knob's own edge meets the track's edge before the
    // inset moves it 6 inwards.
    knob.pivot.x = end;
    knob.offset.x = on ? -kKnobInset : kKnobInset;
    widget<core::UIText>(s.state, "UIText").setText(on ? "On" : "Off");
    widget<core::UIRect>(s.state, "UIRect").anchor.x = on ? kWordOnLeft : kWordOnRight;
}

void SettingsPanel::describe(core::TypeBuilder<SettingsPanel>& t) {
    t.field("panel", &SettingsPanel::panel)
        .field("switches", &SettingsPanel::switches)
        .op("Open", &SettingsPanel::Open)
        .op("Close", &SettingsPanel::Close)
        .op("Toggle", &SettingsPanel::Toggle);
}

SNACKBOX_REGISTER(SettingsPanel, "SettingsPanel");
