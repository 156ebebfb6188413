/*
 * Turns a change in the settings' trouble into a timed line and one log entry.
 */
#include "core/SettingsNotice.h"

#include <string>

#include "core/Log.h"

namespace core {

const char* SettingsNotice::textFor(SettingsTrouble trouble) {
    switch (trouble) {
        case SettingsTrouble::None: return nullptr;
        case SettingsTrouble::SaveFailing: return "progress could not be saved";
        case SettingsTrouble::NotKept: return "progress will not be kept";
    }
    return nullptr;
}

void SettingsNotice::update(const Settings& settings, float seconds) {
    // Counted down before a new line is set, so that line starts with its full 5 seconds.
    if (shownFor_ > 0) shownFor_ -= seconds;
    SettingsTrouble trouble = settings.trouble();
    if (trouble == seen_) return;
    seen_ = trouble;
    text_ = textFor(trouble);
    // With text_ null, text() gives null even while shownFor_ has time left.
    if (!text_) return;  // stored again: the next trouble is told anew
    shownFor_ = kShownSeconds;
    log::info(std::string("On screen: ") + text_);
}

}  // namespace core
