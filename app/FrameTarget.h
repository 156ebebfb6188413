#pragma once
// The offscreen colour and depth buffers a frame is drawn into. The window shows
// it letterboxed; screenshots and the render test read it back. A target with
// samples is multisampled: it has no texture and is shown by copying it into
// one without.
#include <cstdint>
#include <vector>

#include "GlApi.h"

namespace app {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Re-creates the buffers when the size or the samples changed (samples
    // are held to what the GL offers).
    void resize(int width, int height, int samples = 0);
    void bind() const;
    // Copies the colour into `into`, resolving the samples; scaled smoothly when
    // the sizes differ, which a multisampled target cannot be.
    void copyTo(const FrameTarget& into) const;
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    GLuint framebuffer() const { return framebuffer_; }
    // Opaque RGBA8, row 0 at the top (the order image files use).
    std::vector<std::uint8_t> readPixels() const;
    // The colour buffer as a texture, for the window to show.
    GLuint colourTexture() const { return colour_; }
    // Binds the colour texture to texture unit `unit`, filtered smoothly or not when scaled.
    void sampleColour(int unit, bool smooth) const;

private:
    void release();
    GLuint framebuffer_ = 0, colour_ = 0, colourSamples_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    mutable GLint filter_ = 0;  // the colour texture's, kept so that only a change is sent
};

}  // namespace app
