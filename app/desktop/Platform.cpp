/*
 * Gives the rest of the program its desktop services: a place for stored settings, a way to open
 * links, a thread for start-up work and the loop that drives the frames. The settings path is
 * worked out at each call, and no state is kept here between calls. The loop runs on its caller's
 * thread and returns once the frame function answers false.
 */
#include "app/Platform.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop/SdlUrlOpener.h"
#include "core/SettingsSqlite.h"

namespace app {

namespace {

std::filesystem::path defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "snackbox";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without a HOME variable the home folder comes from the user database; if that has no
        // entry either, the path is relative to the working directory.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "";
    }
    return std::filesystem::path(home) / ".local" / "share" / "snackbox";
}

}  // namespace

std::unique_ptr<core::UrlOpener> makeUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

std::unique_ptr<core::SettingsBackend> openStoredSettings(const std::string& dataDir) {
    std::filesystem::path dir = dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(dataDir);
    return core::openSqliteSettingsBackend(dir / "settings.sqlite");
}

// The picture shakes for haptics (the window does that itself) and music is
// on the disk: nothing to add.
void connectPlayerDevice(core::EngineHost&) {}

// The launch policy forces a real thread; the default could defer the work until get(), and
// nothing would then run side by side.
std::future<void> startAlongside(std::function<void()> work) { return std::async(std::launch::async, std::move(work)); }

void runFrameLoop(std::function<bool()> frame, double frameBudget) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) return;
        double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        // A budget of 0 never sleeps, leaving the pace to vsync. With 1/60 s and 10 ms spent, 6.67
        // ms remain and the cast rounds down to a 6 ms sleep.
        if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
    }
}

}  // namespace app
