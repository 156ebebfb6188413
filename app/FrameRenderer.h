#pragma once
// One whole picture of the running game into an offscreen target: the 3D
// scene and its particles, the UI on top, screen effects over the UI, the
// advert overlay and the settings notice on top of everything. Needs a current GL context for its
// whole life.
#include <chrono>

#include "app/AdOverlay.h"
#include "app/Batch2D.h"
#include "app/FrameTarget.h"
#include "app/ParticleRenderer.h"
#include "app/RenderQuality.h"
#include "app/SaveNotice.h"
#include "app/SceneRenderer.h"
#include "app/ScreenBlit.h"
#include "app/TextRenderer.h"
#include "app/TextureCache.h"
#include "app/UiRenderer.h"

namespace app {

class FrameRenderer {
public:
    FrameRenderer();

    // Draws at this pixel size (the engine's screen size should match it).
    void render(core::EngineHost& engine, int width, int height);
    // What the pictures spend on the 3D scene; with auto, as the time between
    // render calls allows.
    void setQuality(Quality quality) { governor_ = QualityGovernor(quality); }
    void setSettings(const RenderSettings& settings) { governor_ = QualityGovernor(settings); }
    const QualityGovernor& quality() const { return governor_; }
    const FrameTarget& target() const { return target_; }
    AdOverlay& overlay() { return overlay_; }
    SaveNotice& saveNotice() { return saveNotice_; }
    const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }

private:
    TextureCache textures_;
    TextRenderer text_;
    Batch2D batch_;
    SceneRenderer scene_;
    ParticleRenderer particles_;
    UiRenderer ui_;
    AdOverlay overlay_;
    SaveNotice saveNotice_;
    FrameTarget target_;
    // The 3D scene's own targets when it is multisampled or drawn at another
    // scale; resolved_ takes the samples out before a scaled copy.
    FrameTarget sceneTarget_, resolved_;
    ScreenBlit upscale_;
    QualityGovernor governor_;
    std::chrono::steady_clock::time_point lastRender_{};
};

}  // namespace app
