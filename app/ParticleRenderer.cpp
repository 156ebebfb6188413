/*
 * Turns the particles of enabled emitters into camera-facing quads on the CPU and draws them with
 * at most one call per pass. drawWorld and drawScreen share draw, which refills vertices_, uploads
 * it whole and sets the depth and blend state its pass needs. The shader takes viewProjection from
 * the frame block, so that block must hold this frame's camera before either pass runs.
 */
#include "app/ParticleRenderer.h"

#include "app/FrameBlock.h"
#include "app/GlState.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "core/EngineHost.h"
#include "core/Camera.h"
#include "core/ParticleEmitter.h"

namespace app {

namespace {

// The corners arrive in world space already, so the camera's matrix is the only transform left.
const char* kVertex = FRAME_BLOCK_GLSL R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 colour;
layout(location = 3) in float soft;
out vec2 vCorner;
out vec4 vColour;
out float vSoft;
void main() {
    vCorner = corner;
    vColour = colour;
    vSoft = soft;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// At vSoft 1 the alpha holds to 0.6 of the way out and reaches 0 at 1: at 0.8 half is left, and
// the quad's corners, about 1.41 out, are discarded, which leaves a disc. At vSoft 0 rim stays 1
// and the whole square shows.
const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in float vSoft;
out vec4 fragColour;
void main() {
    float rim = mix(1.0, 1.0 - smoothstep(0.6, 1.0, length(vCorner)), vSoft);
    if (vColour.a * rim <= 0.004) discard;
    fragColour = vec4(vColour.rgb, vColour.a * rim);
}
)";

}  // namespace

ParticleRenderer::ParticleRenderer() : shader_(kVertex, kFragment) {
    shader_.bindBlock("Frame", kFrameBinding);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    currentGlState().bindVertexArray(vao_);
    // Each attribute pointer below captures the buffer bound at that moment, so this bind must
    // come first.
    currentGlState().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attrib = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, position));
    attrib(1, 2, offsetof(Vertex, corner));
    attrib(2, 4, offsetof(Vertex, colour));
    attrib(3, 1, offsetof(Vertex, soft));
}

ParticleRenderer::~ParticleRenderer() {
    currentGlState().deleteBuffer(vbo_);
    currentGlState().deleteVertexArray(vao_);
}

void ParticleRenderer::drawWorld(core::EngineHost& engine) { draw(engine, false); }

void ParticleRenderer::drawScreen(core::EngineHost& engine) { draw(engine, true); }

void ParticleRenderer::draw(core::EngineHost& engine, bool screenEffects) {
    core::Camera* camera = core::Camera::main();
    if (!camera) return;
    glm::mat4 view = camera->drawnViewMatrix();
    // The camera's own axes in the world: the view matrix's rows.
    glm::vec3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
    vertices_.clear();
    auto visit = [&](core::GameObject& o) {
        o.forEachComponent<core::ParticleEmitter>([&](core::ParticleEmitter& emitter) {
            // An enabled emitter matches exactly one of the two passes.
            if (!emitter.enabled() || (emitter.space == core::ParticleSpace::Camera) != screenEffects) return;
            float soft = emitter.shape == core::ParticleShape::Round ? 1.0f : 0.0f;
            for (const core::Particle& particle : emitter.particles()) {
                core::ParticleQuad q = emitter.quad(particle);
                if (q.color.a <= 0 || q.width <= 0 || q.height <= 0) continue;
                float a = glm::radians(q.angle), c = std::cos(a), s = std::sin(a);
                // Half sizes, since the corners lie one step either way from the centre. At 90
                // degrees across runs along up, and along runs against right.
                glm::vec3 across = (right * c + up * s) * (q.width / 2);
                glm::vec3 along = (up * c - right * s) * (q.height / 2);
                glm::vec4 colour{q.color.r, q.color.g, q.color.b, q.color.a};
                Vertex corners[4] = {{q.position - across - along, {-1, -1}, colour, soft},
                                     {q.position + across - along, {1, -1}, colour, soft},
                                     {q.position + across + along, {1, 1}, colour, soft},
                                     {q.position - across + along, {-1, 1}, colour, soft}};
                for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
            }
        });
        return true;
    };
    // By reference: the visit is too large for the function wrapper to hold without a heap block.
    engine.visitActive(std::ref(visit));
    // With nothing to draw, leave before any GL state is changed.
    if (vertices_.empty()) return;

    shader_.use();
    if (screenEffects) {
        currentGlState().set(GlState::DepthTest, false);
    } else {
        currentGlState().set(GlState::DepthTest, true);
        currentGlState().depthFunc(GL_LEQUAL);
    }
    // Overlapping quads blend, so none may hide another through the depth buffer;
    // SceneRenderer::clearTarget turns writing on again before it clears.
    currentGlState().depthMask(false);
    currentGlState().set(GlState::CullFace, false);
    currentGlState().set(GlState::Blend, true);
    currentGlState().blendOver();
    currentGlState().bindVertexArray(vao_);
    currentGlState().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace app
