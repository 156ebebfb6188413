/*
 * Fits an orthographic view along the light around the part of the camera's view that lies within
 * the shadow distance, and prepares a depth-only framebuffer to draw it into. fit() only computes
 * matrices and the wanted size; beginDrawing() compares that size with the allocated one and
 * remakes the GL objects when they differ. So fit() comes first in a frame, then beginDrawing(),
 * then the casters, and afterwards worldToMap() and the texture serve the lookups.
 */
#include "app/ShadowMap.h"

#include "app/GlState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    currentGlState().deleteFramebuffer(framebuffer_);
    currentGlState().deleteTexture(depth_);
    framebuffer_ = depth_ = 0;
    size_ = 0;
}

void ShadowMap::fit(const glm::mat4& cameraViewProjection, float near, float far, float distance,
                    glm::vec3 lightDirection, int size) {
    fittedSize_ = std::max(1, size);
    // The camera's view from its near plane out to the shadow distance: the
    // corners run linearly in view depth from the near to the far plane.
    glm::mat4 inverse = glm::inverse(cameraViewProjection);
    // How far along each corner edge the shadow distance falls: near 1, far 101 and distance 51
    // give 0.5. The clamp keeps a distance beyond the far plane at the far corners, and the small
    // floor avoids dividing by zero.
    float t = std::clamp((distance - near) / std::max(far - near, 1e-6f), 0.0f, 1.0f);
    glm::vec3 corners[8];
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 a = inverse * glm::vec4(x, y, -1, 1), b = inverse * glm::vec4(x, y, 1, 1);
            glm::vec3 nearCorner = glm::vec3(a) / a.w, farCorner = glm::vec3(b) / b.w;
            corners[n++] = nearCorner;
            corners[n++] = nearCorner + (farCorner - nearCorner) * t;
        }
    glm::vec3 centre(0);
    for (const auto& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounded up, so the sphere (and the texel size) stays put while the camera only turns a little.
    radius = std::max(0.5f, std::ceil(radius * 4) / 4);

    direction_ = glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes z instead of y.
    glm::vec3 up = std::fabs(direction_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands kReach outside the sphere, so casters between it and the sphere are in view.
    // With radius 10 it is 50 from the centre, and the depth range of 60 ends at the sphere's far
    // side.
    glm::mat4 view = glm::lookAt(centre - direction_ * (radius + kReach), centre, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + kReach);
    // Whole texels only: the world's origin lands on a texel corner in every frame.
    float half = static_cast<float>(fittedSize_) / 2;
    glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
    glm::vec2 texels = glm::vec2(origin) * half;
    // At 1024 texels an origin at 0.1 is 51.2 texels from the middle, so the view moves by -0.2 of
    // a texel. An orthographic w is 1, which lets the shift go straight into the translation
    // column.
    glm::vec2 shift = (glm::round(texels) - texels) / half;
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    lightViewProjection_ = projection * view;
    centre_ = centre;
    radius_ = radius;
}

glm::mat4 ShadowMap::worldToMap() const {
    glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return bias * lightViewProjection_;
}

void ShadowMap::beginDrawing() {
    int size = fittedSize_;
    if (size != size_) {
        release();
        size_ = size;
        glGenTextures(1, &depth_);
        currentGlState().bindTexture(0, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Compared, not read: with linear filtering each lookup blends four comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer_);
        currentGlState().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("shadow map framebuffer incomplete");
    }
    currentGlState().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    currentGlState().viewport(0, 0, size_, size_);
    // glClear leaves depth untouched while depth writes are off.
    currentGlState().depthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace app
