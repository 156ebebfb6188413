#pragma once
// The engine's primitive shapes as triangle lists, and their GPU buffers.
// Sizes: cube 1, sphere diameter 1, cylinder and capsule diameter 1 and height 2,
// plane 10x10 facing +y, quad 1x1 facing -z (towards a camera looking along +z).
#include <cstdint>
#include <vector>

#include "GlApi.h"
#include "app/GlState.h"
#include <glm/glm.hpp>

namespace app {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 colour{1};  // linear; a model's own colours, white on the built-in shapes
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

enum class Primitive { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kPrimitiveCount = 6;

MeshData buildPrimitive(Primitive shape);

// Triangles wind so that cross(b - a, c - a) points out of the surface.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array: the vertex's position, normal, uv and colour at
    // locations 0 to 3 (what each instance adds comes from a uniform block).
    void bind() const { currentGlState().bindVertexArray(vao_); }
    GLsizei indexCount() const { return indexCount_; }
    // Names meshes in the order they were made, the same from run to run (unlike their addresses).
    GLuint order() const { return vao_; }
    // Of the sphere about the origin that holds every vertex.
    float radius() const { return radius_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
    float radius_ = 0;
};

}  // namespace app
