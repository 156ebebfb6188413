#pragma once
// The sun's depth picture of the things around the camera's view, for the lit
// shader to compare against: an orthographic view along the light that holds
// a sphere around the camera's view out to the shadow distance, moved in
// whole texels so shadow edges stay still while the camera travels.
#include "GlApi.h"
#include <glm/glm.hpp>

namespace app {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Places a map of size x size texels for a camera (its view-projection,
    // and the view distances of its near and far planes) and a light direction.
    void fit(const glm::mat4& cameraViewProjection, float near, float far, float distance, glm::vec3 lightDirection,
             int size);
    // Binds the map's framebuffer (re-made when the size changed) and clears it.
    void beginDrawing();
    GLuint texture() const { return depth_; }
    // In texels a side, as fitted (the texture follows when drawing begins).
    int size() const { return fittedSize_; }

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    // World to the map's coordinates: x, y 0..1 across it, z its depth 0..1.
    glm::mat4 worldToMap() const;
    // The sphere the map holds; casters are looked for out to kReach beyond it towards the light.
    glm::vec3 centre() const { return centre_; }
    float radius() const { return radius_; }
    glm::vec3 direction() const { return direction_; }
    // One texel's width in world units.
    float texelSize() const { return 2 * radius_ / static_cast<float>(fittedSize_); }

    static constexpr float kReach = 40;

private:
    void release();
    GLuint framebuffer_ = 0, depth_ = 0;
    int size_ = 0, fittedSize_ = 1;
    glm::mat4 lightViewProjection_{1};
    glm::vec3 centre_{0}, direction_{0, -1, 0};
    float radius_ = 1;
};

}  // namespace app
