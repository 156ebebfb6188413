/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both for the object's lifetime. The
 * constructor works in a fixed order: driver choice, video start, context attributes, window,
 * context. A failure at any of the checked steps undoes the earlier ones and throws WindowError,
 * since a constructor that throws never gets its destructor run. The destructor releases
 * everything in reverse.
 */
#include "app/GlWindow.h"

#include <SDL.h>
#include "GlApi.h"

#include <algorithm>
#include <cstdlib>

namespace app {

// SDL reads the driver hint when its video subsystem starts, so this has to run before
// SDL_InitSubSystem. An empty variable counts as unset.
void chooseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

namespace {

// The largest 9:16-style fit of the request inside the usable screen area.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the title bar and borders.
    double availableH = usable.h * 0.92, availableW = usable.w * 0.95;
    // The 1.0 keeps a request that fits at its own size. With 1080 x 1920 asked on a usable 1920 x
    // 1080, height decides: 993.6 / 1920 = 0.5175, giving 558 x 993.
    double scale = std::min({1.0, availableW / width, availableH / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace

GlWindow::GlWindow(const WindowRequest& request) {
    chooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("SDL video: ") + SDL_GetError());
    // SDL applies these attributes while creating the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    int width = request.width, height = request.height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.visible) {
        fitToScreen(width, height);
        flags |= SDL_WINDOW_RESIZABLE;
    } else {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // Copied before the cleanup, whose own SDL calls could replace the message.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("OpenGL 3.3 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
