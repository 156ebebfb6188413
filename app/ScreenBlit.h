#pragma once
// Shows the offscreen picture in the window: one triangle over the picture's
// rectangle, sampling its colour texture (smoothly when scaled, unless asked not to). A program of
// our own rather than glBlitFramebuffer, whose first call on the software
// driver builds a program of its own and held up the first frame.
#include "GlApi.h"

#include "app/FrameTarget.h"
#include "app/ShaderProgram.h"

namespace app {

class ScreenBlit {
public:
    ScreenBlit();
    ~ScreenBlit();
    ScreenBlit(const ScreenBlit&) = delete;
    ScreenBlit& operator=(const ScreenBlit&) = delete;

    // Draws the picture into the bound draw framebuffer at this rectangle,
    // filtered, or (not smooth) each pixel repeated.
    void draw(const FrameTarget& picture, int x, int y, int width, int height, bool smooth = true);

private:
    ShaderProgram shader_;
    GLuint vao_ = 0;
};

}  // namespace app
