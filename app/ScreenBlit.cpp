/*
 * Stretches the picture over a viewport rectangle with a single triangle made in the vertex
 * shader, so no vertex buffer is needed.
 */
#include "app/ScreenBlit.h"

#include "app/GlState.h"

namespace app {

namespace {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3); clipping leaves the full viewport, where
// vUv runs from 0 to 1.
const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D picture;
out vec4 fragColour;
void main() { fragColour = vec4(texture(picture, vUv).rgb, 1.0); }
)";

}  // namespace

ScreenBlit::ScreenBlit() : shader_(kVertex, kFragment) { glGenVertexArrays(1, &vao_); }

ScreenBlit::~ScreenBlit() { currentGlState().deleteVertexArray(vao_); }

void ScreenBlit::draw(const FrameTarget& picture, int x, int y, int width, int height, bool smooth) {
    currentGlState().viewport(x, y, width, height);
    currentGlState().set(GlState::DepthTest, false);
    currentGlState().set(GlState::CullFace, false);
    currentGlState().set(GlState::Blend, false);
    shader_.use();
    shader_.set("picture", 0);
    picture.sampleColour(0, smooth);
    // Core profiles refuse to draw without a bound vertex array, even one with no attributes.
    currentGlState().bindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace app
