/*
 * Owns an offscreen framebuffer with colour and depth, in one of two forms: a texture for colour,
 * or multisampled renderbuffers when samples are asked for. resize must come first, since it makes
 * the GL objects; bind then directs drawing here, and the result leaves through copyTo,
 * sampleColour or readPixels. The last two need the form without samples. Framebuffers and
 * textures are bound and deleted through the shared GlState, so that its memory matches the
 * context.
 */
#include "app/FrameTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "app/GlState.h"

namespace app {

FrameTarget::~FrameTarget() { release(); }

// The GL ignores names that are 0, so this works before the first resize and for whichever form
// was made. Zeroing them keeps a second release from deleting names that were handed out again.
void FrameTarget::release() {
    currentGlState().deleteFramebuffer(framebuffer_);
    currentGlState().deleteTexture(colour_);
    glDeleteRenderbuffers(1, &colourSamples_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = colourSamples_ = depth_ = 0;
}

void FrameTarget::resize(int width, int height, int samples) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples = std::min(samples, static_cast<int>(most));
    }
    samples = std::max(samples, 0);
    // Compared after the clamping, so asking for 16 samples where the GL offers 8 does not rebuild
    // the buffers each time.
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    currentGlState().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colourSamples_);
        glBindRenderbuffer(GL_RENDERBUFFER, colourSamples_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourSamples_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("multisampled offscreen framebuffer incomplete");
        return;
    }
    glGenTextures(1, &colour_);
    currentGlState().bindTexture(0, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    filter_ = GL_LINEAR;
    // Without clamping, smooth filtering at an edge would blend in texels from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen framebuffer incomplete");
}

// Leaves the two framebuffers bound for reading and drawing and the viewport as it was, so a
// caller that goes on drawing calls bind.
void FrameTarget::copyTo(const FrameTarget& into) const {
    currentGlState().bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    currentGlState().bindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer_);
    bool same = width_ == into.width_ && height_ == into.height_;
    // Resolving samples needs equal sizes, where nearest copies pixel for pixel; linear serves
    // only the scaled copy.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, into.width_, into.height_, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
}

void FrameTarget::sampleColour(int unit, bool smooth) const {
    currentGlState().bindTexture(unit, colour_);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    if (filter == filter_) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filter_ = filter;
}

void FrameTarget::bind() const {
    currentGlState().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport belongs to the context and not to the framebuffer, so it is set with each bind.
    currentGlState().viewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> FrameTarget::readPixels() const {
    // Widened before multiplying, so a large picture does not overflow int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    currentGlState().bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        auto* top = pixels.data() + static_cast<std::size_t>(y) * stride;
        auto* bottom = pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    // The screen is opaque whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace app
