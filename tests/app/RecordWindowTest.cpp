// A play in the window, with mouse and key input, recorded with --record and
// replayed headless: the replay passes and logs what the play logged.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GlDrivers.h"
#include "app/WindowedApp.h"
#include "harness/Bootstrap.h"
#include "core/LogSinks.h"
#include "core/Log.h"
#include "harness/ScenarioRunner.h"
#include "core/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// Returns the messages logged while run executes, in order. A failed ASSERT inside run only leaves
// that lambda, so the sink is still detached and the caller goes on.
std::vector<std::string> collectLog(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = core::log::attachSink([&](const core::LogLine& l) { lines.push_back(l.message); });
    run();
    core::log::detachSink(sink);
    return lines;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.motion = {type, 0, 0, 0, 0, x, y, 0, 0};
    } else {
        // The values follow SDL's field order: the button, its state (1 for down, 0 for up), one
        // click, a padding byte, then the position.
        e.button = {type, 0, 0, 0, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
    }
    push(e);
}

void keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}

TEST(RecordWindow, AWindowedPlayWithInputReplaysToTheSameLog) {
    fs::path dir = fs::temp_directory_path() / ("snackbox-record-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "play.scn").string(), picture = (dir / "play.png").string();

    // Engine and window live inside this lambda, the window destroyed first, so both are gone
    // before the replay reads the script, and what they log while closing counts as played.
    std::vector<std::string> played = collectLog([&] {
        core::BootOptions boot;
        boot.headless = false;
        boot.recordFile = script;
        auto engine = core::makeGameEngine(std::move(boot));
        app::WindowRequest request;
        request.visible = false;
        app::WindowedApp window(*engine, request);
        // Pins only modules already loaded, so it comes after the window is made.
        app::keepGlDriversLoaded();
        ASSERT_TRUE(engine->scenes().loadFile("tests/fixtures/engine_world.json"));
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
        ASSERT_EQ(window.screenshot(1, picture), 0);  // the window's first frame sets out its viewport
        // A press on the button over the box in the middle, a drag, a key.
        mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
        // Frames run between the events, so press, drag and release are not all taken in one
        // frame.
        ASSERT_EQ(window.screenshot(3, picture), 0);
        mouse(SDL_MOUSEMOTION, w / 2 + 6, h / 2 - 4);  // within the distance a click may travel
        ASSERT_EQ(window.screenshot(2, picture), 0);
        mouse(SDL_MOUSEBUTTONUP, w / 2 + 6, h / 2 - 4);
        keyDown(SDLK_a);
        ASSERT_EQ(window.screenshot(5, picture), 0);
    });
    // Two logs that both lack the click could still compare equal, so the click is checked on its
    // own first; this also catches a setup that stopped early.
    ASSERT_NE(std::find(played.begin(), played.end(), "box says clicked"), played.end()) << "the click never landed";

    std::vector<std::string> replayed = collectLog([&] {
        core::BootOptions boot;
        boot.adsAutomatic = false;
        boot.remoteConfigManual = true;
        auto engine = core::makeGameEngine(std::move(boot));
        EXPECT_EQ(core::ScenarioRunner(*engine).runFile(script), 0);
    });
    EXPECT_EQ(played, replayed);
    // After a failure the script and picture stay for inspection.
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
