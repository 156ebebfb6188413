#include <SDL.h>

#include "app/GlWindow.h"

namespace app {

// The page's style sheet sizes the canvas: a resizable window makes SDL follow
// it through rotation and resize, and allow-high-DPI gives a drawable of the
// canvas's size times the device pixel ratio, so the picture stays sharp.
GlWindowSetup prepareGlWindow(const WindowRequest& request) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("SDL video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return {SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE, request.width, request.height,
            "WebGL 2"};
}

}  // namespace app
