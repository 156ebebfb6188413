/*
 * Opens an SDL window with a GL context and closes both in reverse order. The first constructor
 * runs prepareGlWindow before delegating, since SDL reads GL attributes when the window is
 * created. A throwing constructor gets no destructor call, so each failure path undoes the earlier
 * steps by hand.
 */
#include "app/GlWindow.h"

#include <SDL.h>

#include "app/GlState.h"

namespace app {

GlWindow::GlWindow(const WindowRequest& request) : GlWindow(request, prepareGlWindow(request)) {}

GlWindow::GlWindow(const WindowRequest& request, const GlWindowSetup& setup) {
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, setup.width,
                               setup.height, setup.flags);
    if (!window_) {
        // The error text is copied first because the clean-up calls may replace it.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(std::string(setup.contextName) + " context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    currentGlState().forget();
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    currentGlState().forget();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
