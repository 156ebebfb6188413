#include "app/Platform.h"

#include <emscripten.h>

#include "app/web/IndexedDbSettings.h"
#include "core/Haptics.h"
#include "core/Settings.h"

namespace app {

namespace {

// Links open in a new tab that cannot reach back into the game's page.
class NewTabUrlOpener : public core::UrlOpener {
public:
    void open(const std::string& url) override {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    }
};

// Short vibration patterns (milliseconds) where the browser can vibrate.
void vibrate(core::HapticKind kind) {
    const char* pattern = "light";
    switch (kind) {
        case core::HapticKind::Light: pattern = "light"; break;
        case core::HapticKind::Pop: pattern = "medium"; break;
        case core::HapticKind::Vibrate: pattern = "heavy"; break;
        case core::HapticKind::Success: pattern = "success"; break;
    }
    EM_ASM(
        {
            var patterns = {light : [10], medium : [20], heavy : [40], success : [ 15, 60, 30 ]};
            if (navigator.vibrate) navigator.vibrate(patterns[UTF8ToString($0)]);
        },
        pattern);
}

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void runPageFrame() {
    if (!pageFrame()()) emscripten_cancel_main_loop();
}

}  // namespace

std::unique_ptr<core::UrlOpener> makeUrlOpener() { return std::make_unique<NewTabUrlOpener>(); }

void connectPlayerDevice(core::Engine& engine, const std::string& dataDir) {
    // The same file the engine opened, now with each write mirrored to IndexedDB.
    std::filesystem::path dir = dataDir.empty() ? core::defaultDataDirectory() : std::filesystem::path(dataDir);
    engine.setSettings(std::make_unique<core::Settings>(
        std::make_unique<IndexedDbSettingsBackend>(core::openSqliteSettingsBackend(dir / "settings.sqlite"))));
    if (auto* haptics = engine.findService<core::HapticsService>()) haptics->subscribe(vibrate);
}

void runFrameLoop(std::function<bool()> frame, double) {
    // The browser paces frames to the display; the frame budget is for loops it does not pace.
    pageFrame() = std::move(frame);
    emscripten_set_main_loop(runPageFrame, 0, true);
}

}  // namespace app
