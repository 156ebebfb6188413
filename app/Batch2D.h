#pragma once
// Screen-space triangles in pixels (origin bottom-left): UI widgets, text,
// overlays. What is queued goes to the GL in one upload when flushed, one draw
// for each stretch that keeps a texture.
#include <cstddef>
#include <span>
#include <vector>

#include "GlApi.h"
#include <glm/glm.hpp>

#include "app/ShaderProgram.h"

namespace app {

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
};

struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
};

class Batch2D {
public:
    Batch2D();
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Starts a frame onto a target of this pixel size.
    void begin(int width, int height);
    // `uv` is the texture rectangle drawn onto `rect`.
    void quad(const Rect2D& rect, glm::vec4 colour, GLuint texture, const Rect2D& uv = {0, 0, 1, 1});
    // Triangle list.
    void triangles(std::span<const Vertex2D> vertices, GLuint texture);
    // Draws what was queued, blending, without depth test or culling.
    void flush();
    // Everything queued from now on is scaled by `factor` about `centre`
    // (a pressed button drawn pressed in); 1 draws as given.
    void scaleAbout(glm::vec2 centre, float factor) {
        scaleCentre_ = centre;
        scale_ = factor;
    }

private:
    ShaderProgram shader_;
    GLuint vao_ = 0, vbo_ = 0;
    // Queued vertices [first, first + count) drawn with one texture.
    struct Run {
        GLuint texture;
        std::size_t first, count;
    };
    std::vector<Vertex2D> vertices_;
    std::vector<Run> runs_;
    glm::mat4 projection_{1};
    glm::vec2 scaleCentre_{0, 0};
    float scale_ = 1;
};

}  // namespace app
