#pragma once
// Live particles of every active ParticleEmitter as camera-facing quads,
// blended: world and local ones into the 3D picture, hidden behind what
// stands in front of them; camera-space ones (effects of the screen, such as
// confetti over a win panel) over the picture and its UI. Drawn after the
// scene, whose frame block carries the camera.
#include <vector>

#include "GlApi.h"
#include <glm/glm.hpp>

#include "app/ShaderProgram.h"
#include "core/EngineHost.h"

namespace app {

class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // World and local particles, over a depth buffer the scene has filled.
    void drawWorld(core::EngineHost& engine);
    // Camera-space particles, over everything drawn so far.
    void drawScreen(core::EngineHost& engine);

private:
    void draw(core::EngineHost& engine, bool screenEffects);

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
