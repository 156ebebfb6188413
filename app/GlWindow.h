#pragma once
// The SDL window and its GL context. Only app/ sees SDL and GL.
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace app {

struct GlWindowSetup;

struct WindowRequest {
    std::string title = "Snackbox";
    int width = 720;
    int height = 1280;
    bool visible = true;  // hidden windows serve offscreen rendering
};

class GlWindow {
public:
    // Initialises SDL video (choosing the offscreen driver when there is no
    // display) and makes the context current. Throws WindowError.
    explicit GlWindow(const WindowRequest& request);
    // Opens the window and context of a `setup` that prepareGlWindow made.
    GlWindow(const WindowRequest& request, const GlWindowSetup& setup);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // Drawable size in pixels (differs from the window size on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What this target asks of SDL for the window and its context.
struct GlWindowSetup {
    unsigned flags = 0;  // SDL window flags
    int width = 0, height = 0;
    const char* contextName = "";  // for error messages
};

// Initialises SDL video and sets this target's GL attributes (app/desktop:
// OpenGL 3.3 core; app/web: WebGL 2). Throws WindowError.
GlWindowSetup prepareGlWindow(const WindowRequest& request);

}  // namespace app
