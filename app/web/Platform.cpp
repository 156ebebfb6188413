#include "app/Platform.h"

#include <emscripten.h>

#include "app/web/IndexedDbSettings.h"
#include "core/Haptics.h"
#include "core/Settings.h"

// Links open in a new tab that cannot reach back into the game's page. The
// opener is cut by hand rather than with "noopener", which would hide whether
// the browser blocked the tab, and the game says so when it did.
EM_JS(int, openInNewTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

// Short patterns (milliseconds) where the browser can vibrate; elsewhere nothing.
EM_JS(void, vibratePattern, (const char* name), {
    var patterns = {light : [10], medium : [20], heavy : [40], success : [ 15, 60, 30 ]};
    if (navigator.vibrate) navigator.vibrate(patterns[UTF8ToString(name)]);
});

// The page counts shown frames and keeps the last frames' work time (ms), for
// its start-up and frame figures and for tests that wait for the game to take
// in a touch.
EM_JS(void, reportFrameShown, (double workMs), {
    Module.frameCount = (Module.frameCount || 0) + 1;
    if (Module.frameCount == 1) Module.firstFrameAt = performance.now();
    if (!Module.frameWork) Module.frameWork = new Float64Array(240);
    Module.frameWork[(Module.frameCount - 1) % Module.frameWork.length] = workMs;
});

namespace app {

namespace {

class NewTabUrlOpener : public core::UrlOpener {
public:
    bool open(const std::string& url) override { return openInNewTab(url.c_str()) != 0; }
};

void vibrate(core::HapticKind kind) {
    switch (kind) {
        case core::HapticKind::Light: vibratePattern("light"); break;
        case core::HapticKind::Pop: vibratePattern("medium"); break;
        case core::HapticKind::Vibrate: vibratePattern("heavy"); break;
        case core::HapticKind::Success: vibratePattern("success"); break;
    }
}

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void runPageFrame() {
    double start = emscripten_get_now();
    if (!pageFrame()()) {
        emscripten_cancel_main_loop();
        return;
    }
    reportFrameShown(emscripten_get_now() - start);
}

}  // namespace

std::unique_ptr<core::UrlOpener> makeUrlOpener() { return std::make_unique<NewTabUrlOpener>(); }

void connectPlayerDevice(core::EngineHost& engine, const std::string& dataDir) {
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
