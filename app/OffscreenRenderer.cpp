/*
 * Renders an engine's state through a hidden window and the same FrameRenderer for both uses:
 * render reads the pixels back, draw just waits for GL to finish. Both set the engine's screen
 * size first, so the frame is rendered with matching dimensions. saveScreenshot wraps one
 * renderer, one picture and the PNG writing.
 */
#include "app/OffscreenRenderer.h"

#include <stdexcept>

#include "app/FrameRenderer.h"
#include "app/GlWindow.h"
#include "GlApi.h"
#include "app/PngFile.h"
#include "core/EngineHost.h"
#include "core/Log.h"

namespace app {

std::array<std::uint8_t, 4> Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside the picture");
    // Rows are stored top-down while y counts up: with height 1280, y = 0 reads row 1279.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The window comes first so that its context exists while the frame renderer is built, and still
// exists when that is destroyed, as members go in reverse order.
struct OffscreenRenderer::Parts {
    GlWindow window;
    FrameRenderer frame;
    explicit Parts(const WindowRequest& request) : window(request) {}
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
    WindowRequest request;
    request.width = width;
    request.height = height;
    request.visible = false;
    parts_ = std::make_unique<Parts>(request);
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::draw(core::EngineHost& engine) {
    engine.feedInput().setScreenSize({float(width_), float(height_)});
    parts_->frame.render(engine, width_, height_);
    glFinish();
}

void OffscreenRenderer::setQuality(Quality quality) { parts_->frame.setQuality(quality); }
void OffscreenRenderer::setSettings(const RenderSettings& settings) { parts_->frame.setSettings(settings); }

int OffscreenRenderer::drawCalls() const { return parts_->frame.sceneStats().drawCalls; }
long long OffscreenRenderer::triangles() const { return parts_->frame.sceneStats().triangles; }

Picture OffscreenRenderer::render(core::EngineHost& engine) {
    engine.feedInput().setScreenSize({float(width_), float(height_)});
    parts_->frame.render(engine, width_, height_);
    Picture picture;
    // Size and pixels come from the same target, so they agree with each other.
    picture.width = parts_->frame.target().width();
    picture.height = parts_->frame.target().height();
    picture.rgba = parts_->frame.target().readPixels();
    return picture;
}

bool saveScreenshot(core::EngineHost& engine, const std::string& file, Quality quality) {
    try {
        // Constructed inside the try, so a failure to open the window or context is logged and
        // returns false too.
        OffscreenRenderer renderer;
        renderer.setQuality(quality);
        Picture picture = renderer.render(engine);
        if (writePng(file, picture.width, picture.height, picture.rgba)) return true;
        core::log::error("Could not write the screenshot " + file);
    } catch (const std::exception& e) {
        core::log::error(std::string("Could not render the screenshot: ") + e.what());
    }
    return false;
}

}  // namespace app
