/*
 * Collects coloured, textured triangles in CPU memory and draws them in the order they were
 * queued. begin sets the projection and empties the queue, quad turns a rectangle into two
 * triangles, triangles groups vertices into runs by texture, and flush uploads and draws the lot.
 * The queue is empty after a flush, but the projection and scale stay, so more can be queued
 * without another begin.
 */
#include "app/Batch2D.h"

#include "app/GlState.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so a white texture gives a plain coloured shape.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D image;
out vec4 fragColour;
void main() { fragColour = texture(image, vUv) * vColour; }
)";

}  // namespace

Batch2D::Batch2D() : shader_(kVertex, kFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    currentGlState().bindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment, so both binds come before the
    // attributes are described.
    currentGlState().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, colour)));
}

Batch2D::~Batch2D() {
    currentGlState().deleteBuffer(vbo_);
    currentGlState().deleteVertexArray(vao_);
}

void Batch2D::begin(int width, int height) {
    vertices_.clear();
    runs_.clear();
    projection_ = glm::ortho(0.0f, float(width), 0.0f, float(height));
}

void Batch2D::quad(const Rect2D& r, glm::vec4 colour, GLuint texture, const Rect2D& uv) {
    glm::vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
    glm::vec2 t0{uv.x, uv.y}, t1{uv.x + uv.width, uv.y + uv.height};
    // Two triangles that share the diagonal from p0 to p1, both counter-clockwise for a positive
    // size.
    const Vertex2D v[6] = {{p0, t0, colour}, {{p1.x, p0.y}, {t1.x, t0.y}, colour}, {p1, t1, colour}, {p0, t0, colour},
                           {p1, t1, colour}, {{p0.x, p1.y}, {t0.x, t1.y}, colour}};
    triangles(v, texture);
}

void Batch2D::triangles(std::span<const Vertex2D> vertices, GLuint texture) {
    if (vertices.empty()) return;
    std::size_t first = vertices_.size();
    // Only neighbours share a run, since blending depends on order: quads with textures A, A, B, A
    // give runs of 12, 6 and 6 vertices.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, first, 0});
    runs_.back().count += vertices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Only the vertices just added are moved: about centre 100 with factor 0.9, x 150 becomes 145.
    if (scale_ != 1)
        for (std::size_t i = first; i < vertices_.size(); ++i)
            vertices_[i].position = scaleCentre_ + (vertices_[i].position - scaleCentre_) * scale_;
}

void Batch2D::flush() {
    if (runs_.empty()) return;
    currentGlState().set(GlState::DepthTest, false);
    currentGlState().set(GlState::CullFace, false);
    currentGlState().set(GlState::Blend, true);
    currentGlState().blendOver();
    shader_.use();
    shader_.set("projection", projection_);
    shader_.set("image", 0);
    currentGlState().bindVertexArray(vao_);
    // The vertex array does not hold the GL_ARRAY_BUFFER binding that glBufferData writes through,
    // so it is bound as well.
    currentGlState().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)), vertices_.data(),
                 GL_STREAM_DRAW);
    // All that was queued went up at once; each run is one draw from its part of it.
    for (const Run& run : runs_) {
        currentGlState().bindTexture(0, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    vertices_.clear();
    runs_.clear();
}

}  // namespace app
