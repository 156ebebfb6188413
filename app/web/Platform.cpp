#include "app/Platform.h"

#include <emscripten.h>

#include <filesystem>
#include <map>

#include "app/web/IndexedDbSettings.h"
#include "core/AudioSystem.h"
#include "core/HapticsService.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "core/UIAnnouncer.h"

// Links open through the page, which takes only web addresses and opens them
// in a tab that cannot reach back into the game's page.
EM_JS(int, openInNewTab, (const char* url), { return Module.openOutsideLink(UTF8ToString(url)) ? 1 : 0; });

// Short patterns (milliseconds) where the browser can vibrate; elsewhere nothing.
EM_JS(void, vibratePattern, (const char* name), {
    var patterns = {light : [10], medium : [20], heavy : [40], success : [ 15, 60, 30 ]};
    if (typeof navigator.vibrate == 'function') navigator.vibrate(patterns[UTF8ToString(name)]);
});

// The page's live region reads the game's announcements to a screen reader.
EM_JS(void, announceOnPage, (const char* text), {
    if (Module.announce) Module.announce(UTF8ToString(text));
});

// Whether the player's system asks for less motion, followed as it changes
// (a phone's accessibility switch turned mid-game).
EM_JS(void, watchReducedMotion, (), {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(prefers-reduced-motion: reduce)');
    Module.reducedMotion = query.matches ? 1 : 0;
    if (query.addEventListener)
        query.addEventListener(
            'change', function(e) { Module.reducedMotion = e.matches ? 1 : 0; });
});
EM_JS(int, prefersReducedMotion, (), { return Module.reducedMotion ? 1 : 0; });

// The page counts shown frames and keeps the last frames' work time (ms), for
// its start-up and frame figures and for tests that wait for the game to take
// in a touch. The page does its later work (the offline cache) after the first.
EM_JS(void, reportFrameShown, (double workMs), {
    Module.frameCount = (Module.frameCount || 0) + 1;
    if (Module.frameCount == 1) {
        Module.firstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
    if (!Module.frameWork) Module.frameWork = new Float64Array(240);
    Module.frameWork[(Module.frameCount - 1) % Module.frameWork.length] = workMs;
});

namespace app {

namespace {

constexpr const char* kReducedMotionSetting = "ReducedMotion";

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

// Music stays out of the page's first download: a file is fetched into the
// page's file system the first time it is played, beside the frame loop.
enum class Fetch { Pending, Ready, Failed };

std::map<std::string, Fetch>& fetches() {
    static std::map<std::string, Fetch> states;
    return states;
}

void fetched(const char* file) { fetches()[file] = Fetch::Ready; }

void fetchFailed(const char* file) {
    fetches()[file] = Fetch::Failed;
    core::log::error(std::string("Could not fetch ") + file);
}

bool musicFileReady(const std::string& file) {
    // The fetch reports the file by its absolute path: so are they kept.
    std::string key = std::filesystem::absolute(file).lexically_normal().string();
    auto it = fetches().find(key);
    // A failed fetch is waited for no longer: decoding then says the file is missing.
    if (it != fetches().end()) return it->second != Fetch::Pending;
    if (std::filesystem::exists(file)) {
        fetches()[key] = Fetch::Ready;
        return true;
    }
    fetches()[key] = Fetch::Pending;
    // The file's path in the data is its address beside the page.
    emscripten_async_wget(file.c_str(), file.c_str(), fetched, fetchFailed);
    return false;
}

// The engine whose setting follows the system's, and the value it was last given.
core::EngineHost* reducedMotionEngine = nullptr;
int appliedReducedMotion = 0;

void followReducedMotion() {
    int reduced = prefersReducedMotion();
    if (reduced == appliedReducedMotion || !reducedMotionEngine) return;
    appliedReducedMotion = reduced;
    reducedMotionEngine->settings().setInt(kReducedMotionSetting, reduced);
}

void runPageFrame() {
    double start = emscripten_get_now();
    followReducedMotion();
    if (!pageFrame()()) {
        emscripten_cancel_main_loop();
        return;
    }
    reportFrameShown(emscripten_get_now() - start);
}

}  // namespace

std::unique_ptr<core::UrlOpener> makeUrlOpener() { return std::make_unique<NewTabUrlOpener>(); }

std::unique_ptr<core::SettingsBackend> openStoredSettings(const std::string&) {
    return std::make_unique<IndexedDbSettingsBackend>();
}

void connectPlayerDevice(core::EngineHost& engine) {
    if (auto* haptics = engine.findService<core::HapticsService>()) haptics->subscribe(vibrate);
    if (auto* audio = engine.findService<core::AudioSystem>()) audio->setFileReady(musicFileReady);
    if (auto* announcer = engine.findService<core::UIAnnouncer>())
        announcer->setListener([](const std::string& text) { announceOnPage(text.c_str()); });
    // The system's wish is the game's setting: shakes, squashes and flights hold still.
    watchReducedMotion();
    appliedReducedMotion = prefersReducedMotion();
    if (engine.settings().getInt(kReducedMotionSetting, 0) != appliedReducedMotion)
        engine.settings().setInt(kReducedMotionSetting, appliedReducedMotion);
    reducedMotionEngine = &engine;
}

std::future<void> startAlongside(std::function<void()> work) {
    return std::async(std::launch::deferred, std::move(work));
}

void runFrameLoop(std::function<bool()> frame, double) {
    // The browser paces frames to the display; the frame budget is for loops it does not pace.
    pageFrame() = std::move(frame);
    emscripten_set_main_loop(runPageFrame, 0, true);
}

}  // namespace app
