/*
 * Paints one frame back to front into the offscreen target, sized first.
 */
#include "app/FrameRenderer.h"

namespace app {

// Relies on the header's member order: textures_ must be built before its white() is called here.
FrameRenderer::FrameRenderer() : scene_(textures_), ui_(batch_, text_, textures_), overlay_(text_, textures_.white()) {}

void FrameRenderer::render(core::Engine& engine, int width, int height) {
    target_.resize(width, height);
    target_.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.draw(engine);
    particles_.draw(engine);
    batch_.begin(target_.width(), target_.height());
    ui_.draw(engine);
    overlay_.draw(engine, batch_);
}

}  // namespace app
