/*
 * Bridges the game's integer settings to values the page holds. Loading freezes those values in a
 * snapshot and copies them out by index; writes and erases go straight to the page. Changes from
 * elsewhere and storage trouble are polled, not pushed.
 */
#include "app/web/IndexedDbSettings.h"

#include <emscripten.h>

// The page's side is `Module.saves` in web/start.js.

// Takes a picture of the page's values, which the calls below read by index.
EM_JS(int, snapshotSaves, (), {
    Module.saves.snapshot = Array.from(Module.saves.values);
    return Module.saves.snapshot.length;
});
EM_JS(int, snapshotKeyBytes, (int i), { return lengthBytesUTF8(Module.saves.snapshot[i][0]); });
EM_JS(void, snapshotKey, (int i, char* out, int size), { stringToUTF8(Module.saves.snapshot[i][0], out, size); });
EM_JS(int, snapshotValue, (int i), { return Module.saves.snapshot[i][1]; });
EM_JS(void, dropSnapshot, (), { Module.saves.snapshot = null; });

// A nonzero erase sends null whatever the value, so a stored 0 stays distinct from a removed key.
EM_JS(void, changeSave, (const char* key, int value, int erase),
      { Module.saves.change(UTF8ToString(key), erase ? null : value); });
EM_JS(int, savesChangedElsewhere, (), { return Module.saves.changedElsewhere; });
EM_JS(int, savesTrouble, (), { return Module.saves.trouble; });

namespace app {

std::map<std::string, int> IndexedDbSettingsBackend::loadAll() {
    // Noted before the snapshot, so a later change still shows as a difference.
    seenChanges_ = savesChangedElsewhere();
    std::map<std::string, int> values;
    int count = snapshotSaves();
    for (int i = 0; i < count; ++i) {
        std::string key(static_cast<std::size_t>(snapshotKeyBytes(i)), '\0');
        // A 3-byte key passes size 4: the terminator lands on the string's own closing null.
        snapshotKey(i, key.data(), static_cast<int>(key.size()) + 1);  // with room for the terminator
        values[key] = snapshotValue(i);
    }
    dropSnapshot();
    return values;
}

void IndexedDbSettingsBackend::write(const std::string& key, int value) { changeSave(key.c_str(), value, 0); }

void IndexedDbSettingsBackend::erase(const std::string& key) { changeSave(key.c_str(), 0, 1); }

// Stays true until loadAll notes the new count.
bool IndexedDbSettingsBackend::changedElsewhere() { return savesChangedElsewhere() != seenChanges_; }

core::SettingsTrouble IndexedDbSettingsBackend::trouble() const {
    switch (savesTrouble()) {
        case 0: return core::SettingsTrouble::None;
        case 1: return core::SettingsTrouble::SaveFailing;
        // Any code but 0 or 1 counts as not kept.
        default: return core::SettingsTrouble::NotKept;
    }
}

}  // namespace app
