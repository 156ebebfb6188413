#pragma once
// Live particles of every active ParticleEmitter as camera-facing quads,
// blended over the 3D picture and hidden behind what stands in front of them.
#include <vector>

#include "GlApi.h"
#include <glm/glm.hpp>

#include "app/ShaderProgram.h"
#include "core/Engine.h"

namespace app {

class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Draws into the bound framebuffer, over a depth buffer the scene has filled.
    void draw(core::Engine& engine);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 corner;  // -1..1 across the quad
        glm::vec4 colour;
        float soft;  // 1: fades out at the rim
    };
    ShaderProgram shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;  // kept between frames so drawing does not allocate
};

}  // namespace app
