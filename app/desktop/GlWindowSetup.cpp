#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/GlWindow.h"

namespace app {

namespace {

// With no display reachable and no driver chosen, the offscreen one renders
// without any window system.
void chooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// The game takes keys, never typed text, yet X's input method parses the
// locale's whole compose table as video starts: a tenth of the wait for the
// first frame. It gets an empty table for that moment, and the variable is
// as it was before anything else runs (a browser opened later inherits it).
class NoComposeTable {
public:
    NoComposeTable() {
        if (const char* set = std::getenv(kVariable)) saved_ = set;
        setenv(kVariable, "/dev/null", 1);
    }
    ~NoComposeTable() {
        if (saved_)
            setenv(kVariable, saved_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    std::optional<std::string> saved_;
};

// The largest 9:16-style fit of the request inside the usable screen area.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the title bar and borders.
    double availableH = usable.h * 0.92, availableW = usable.w * 0.95;
    double scale = std::min({1.0, availableW / width, availableH / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace

GlWindowSetup prepareGlWindow(const WindowRequest& request) {
    chooseVideoDriver();
    NoComposeTable startsWithout;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("SDL video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    GlWindowSetup setup{SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI, request.width, request.height, "OpenGL 3.3"};
    if (request.visible) {
        fitToScreen(setup.width, setup.height);
        setup.flags |= SDL_WINDOW_RESIZABLE;
    } else {
        setup.flags |= SDL_WINDOW_HIDDEN;
    }
    return setup;
}

}  // namespace app
