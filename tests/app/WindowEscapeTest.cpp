// The window's Escape in a game scene is its pause menu's Home: a paused or
// slowed game leaves for a launcher that runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GlDrivers.h"
#include "app/WindowedApp.h"
#include "harness/Bootstrap.h"
#include "core/SceneLoader.h"
#include "shell/PauseMenu.h"

namespace {

// Boots the game with a hidden window, pauses a slowed scene, then pushes Escape into SDL's event
// queue instead of calling the menu. Nothing but the second screenshot call runs between the push
// and the checks, so that call has to carry the key through to the scene change.
TEST(WindowEscape, LeavesAPausedSlowedGameForARunningLauncher) {
    core::BootOptions boot;
    boot.headless = false;
    boot.adsAutomatic = false;
    auto engine = core::makeGameEngine(std::move(boot));
    app::WindowRequest request;
    request.visible = false;
    app::WindowedApp window(*engine, request);
    app::keepGlDriversLoaded();
    ASSERT_TRUE(engine->scenes().loadFile("tests/fixtures/window_pause.json"));
    // The process id keeps test processes running side by side from sharing one picture.
    const std::string picture =
        (std::filesystem::temp_directory_path() / ("snackbox-escape-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_EQ(window.screenshot(1, picture), 0);
    // Set before the pause, so merely restoring the earlier scale would give 0.25 and fail the
    // final check for 1.
    engine->setTimeScale(0.25f);
    engine->findFirst<PauseMenu>()->Pause();
    ASSERT_EQ(engine->timeScale(), 0);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_EQ(window.screenshot(2, picture), 0);
    std::filesystem::remove(picture);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(engine->timeScale(), 1);
}

}  // namespace
