#include "app/FrameRenderer.h"

#include <algorithm>
#include <cmath>

namespace app {

FrameRenderer::FrameRenderer()
    : scene_(textures_),
      ui_(batch_, text_, textures_),
      overlay_(text_, textures_.white()),
      saveNotice_(text_, textures_.white()) {}

void FrameRenderer::render(core::EngineHost& engine, int width, int height) {
    auto now = std::chrono::steady_clock::now();
    if (lastRender_ != std::chrono::steady_clock::time_point{})
        governor_.frameInterval(std::chrono::duration<double>(now - lastRender_).count());
    lastRender_ = now;
    const RenderSettings& settings = governor_.settings();
    target_.resize(width, height);
    float scale = std::clamp(settings.scale, 0.25f, 1.0f);
    int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    bool scaled = sceneWidth != width || sceneHeight != height;
    // The scene and its particles draw straight into the frame unless multisampled or scaled.
    bool direct = settings.samples <= 0 && !scaled;
    if (!direct) sceneTarget_.resize(sceneWidth, sceneHeight, settings.samples);
    const FrameTarget& scene = direct ? target_ : sceneTarget_;
    scene_.draw(engine, settings, scene.framebuffer(), scene.width(), scene.height());
    particles_.drawWorld(engine);
    if (!direct) {
        // Scaled up by drawing, which the software driver does faster than a scaled copy.
        const FrameTarget* picture = &sceneTarget_;
        if (sceneTarget_.samples() > 0 && scaled) {
            resolved_.resize(sceneWidth, sceneHeight);
            sceneTarget_.copyTo(resolved_);
            picture = &resolved_;
        }
        if (scaled) {
            target_.bind();
            upscale_.draw(*picture, 0, 0, target_.width(), target_.height(), settings.smoothUpscale);
        } else {
            sceneTarget_.copyTo(target_);
            target_.bind();
        }
    }
    // The UI is drawn at the frame's own size, sharp whatever the scene's scale.
    batch_.begin(target_.width(), target_.height());
    ui_.draw(engine);
    particles_.drawScreen(engine);
    overlay_.draw(engine, batch_);
    saveNotice_.draw(batch_);
}

}  // namespace app
