#pragma once
// One whole picture of the running game into an offscreen target: the 3D
// scene and its particles, the UI on top, screen effects over the UI, the
// advert overlay on top of everything. Needs a current GL context for its
// whole life.
#include "app/AdOverlay.h"
#include "app/Batch2D.h"
#include "app/FrameTarget.h"
#include "app/ParticleRenderer.h"
#include "app/SceneRenderer.h"
#include "app/TextRenderer.h"
#include "app/TextureCache.h"
#include "app/UiRenderer.h"

namespace app {

class FrameRenderer {
public:
    FrameRenderer();

    // Draws at this pixel size (the engine's screen size should match it).
    void render(core::Engine& engine, int width, int height);
    const FrameTarget& target() const { return target_; }
    AdOverlay& overlay() { return overlay_; }
    const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }

private:
    TextureCache textures_;
    TextRenderer text_;
    Batch2D batch_;
    SceneRenderer scene_;
    ParticleRenderer particles_;
    UiRenderer ui_;
    AdOverlay overlay_;
    FrameTarget target_;
};

}  // namespace app
