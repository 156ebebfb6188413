/*
 * Builds the primitive shapes on the CPU and uploads meshes to the GPU. Each shape function
 * appends grids, faces or caps to one MeshData without regard to winding, and buildPrimitive then
 * passes the result through orientOutward, which relies on the vertex normals pointing outward.
 * GpuMesh copies such data into buffers and records the vertex layout in a vertex array, so the
 * MeshData is not needed afterwards.
 */
#include "app/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a grid of (columns+1) x (rows+1) vertices from `at(u, v)` (u, v in 0..1)
// and its triangles.
template <class F>
void addGrid(MeshData& mesh, int columns, int rows, F at) {
    // Indices count from the vertices already present, so several grids can share a mesh: the
    // cube's sixth face starts at 20. Columns and rows must be at least 1, as both are divided by.
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) mesh.vertices.push_back(at(float(c) / columns, float(r) / rows));
    // Vertices lie row by row: with 24 columns a row holds 25, so column 2 of row 1 is base + 27.
    auto index = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            mesh.indices.insert(mesh.indices.end(), {index(c, r), index(c + 1, r), index(c + 1, r + 1)});
            mesh.indices.insert(mesh.indices.end(), {index(c, r), index(c + 1, r + 1), index(c, r + 1)});
        }
}

// A flat rectangle: centre, two half-extent axes, outward normal.
void addFace(MeshData& mesh, glm::vec3 centre, glm::vec3 uAxis, glm::vec3 vAxis, glm::vec3 normal) {
    addGrid(mesh, 1, 1, [&](float u, float v) {
        // Maps 0..1 to -1..1, which is why the axes are half-extents; uv (0, 0) falls at centre -
        // uAxis - vAxis.
        return MeshVertex{centre + uAxis * (u * 2 - 1) + vAxis * (v * 2 - 1), normal, {u, v}};
    });
}

// Ring of a surface of revolution about y: radius and height per v.
template <class Profile>
void addRevolution(MeshData& mesh, int segments, int rings, Profile profile) {
    addGrid(mesh, segments, rings, [&](float u, float v) {
        // The angle starts at +z and turns towards +x, reached at u = 0.25. The column at u = 1
        // repeats the positions of u = 0 so that the texture can end there instead of running
        // backwards.
        float angle = u * 2 * kPi;
        auto [radius, y, normalRadial, normalY] = profile(v);
        glm::vec3 radial{std::sin(angle), 0, std::cos(angle)};
        glm::vec3 normal = glm::normalize(radial * normalRadial + glm::vec3(0, normalY, 0));
        return MeshVertex{radial * radius + glm::vec3(0, y, 0), normal, {u, v}};
    });
}

// One point of the outline that addRevolution turns about y. It is unpacked by position, so the
// order of the fields matters; the normal's two parts need not have unit length but must not both
// be 0.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

// A fan of radius 0.5 with vertices of its own: sharing the side's would share their normals and
// lose the hard edge.
void addCap(MeshData& mesh, float y, float normalY, int segments) {
    auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float angle = float(s) / segments * 2 * kPi;
        glm::vec3 p{std::sin(angle) * 0.5f, y, std::cos(angle) * 0.5f};
        mesh.vertices.push_back({p, {0, normalY, 0}, {p.x + 0.5f, p.z + 0.5f}});
    }
    // With 24 segments the rim takes centre + 1 to centre + 25, and the last triangle ends on that
    // repeated first point, so no index has to wrap.
    for (int s = 0; s < segments; ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Makes every triangle wind outward (cross of its edges along its normals), so
// the generators above need not care about their order; drops degenerate ones.
void orientOutward(MeshData& mesh) {
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const auto &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
        glm::vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
        // The squared length is four times the area squared. At a sphere's poles a whole row of
        // vertices meets in one point, so one triangle of each cell there collapses: 768 triangles
        // become 720.
        if (glm::dot(cross, cross) < 1e-12f) continue;
        glm::vec3 normal = va.normal + vb.normal + vc.normal;
        // Only the sign counts, so the normals' sum need not be normalised. Swapping two corners
        // reverses the winding and leaves the vertices alone.
        if (glm::dot(cross, normal) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    mesh.indices = std::move(kept);
}

// Four vertices per face, 24 in all, because a corner needs a different normal on each of its
// three faces.
MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    addFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    addFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    addFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    addFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    addFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    addFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

MeshData sphere() {
    MeshData m;
    addRevolution(m, 24, 16, [](float v) {
        // Rings are even in latitude, not height: v = 0.25 gives -45 degrees, so radius 0.354 and
        // y -0.354.
        float theta = (v - 0.5f) * kPi;  // -90..90 degrees
        return ProfilePoint{0.5f * std::cos(theta), 0.5f * std::sin(theta), std::cos(theta), std::sin(theta)};
    });
    return m;
}

MeshData cylinder() {
    MeshData m;
    addRevolution(m, 24, 1, [](float v) { return ProfilePoint{0.5f, v * 2 - 1, 1, 0}; });
    // The caps use the side's 24 segments so that their rims meet without gaps.
    addCap(m, 1, 1, 24);
    addCap(m, -1, -1, 24);
    return m;
}

MeshData capsule() {
    MeshData m;
    // Bottom hemisphere, straight middle, top hemisphere: rings run bottom to top.
    constexpr int kHalfRings = 8;
    addRevolution(m, 24, kHalfRings * 2 + 1, [](float v) {
        // v is ring / 17 in floating point, so the product can miss the whole number slightly;
        // rounding recovers the ring. Rings 0 to 8 rise from y -1 to -0.5 and 9 to 17 from 0.5 to
        // 1, which leaves the straight middle as the single strip between 8 and 9.
        int ring = static_cast<int>(std::lround(v * (kHalfRings * 2 + 1)));
        if (ring <= kHalfRings) {
            float theta = (float(ring) / kHalfRings - 1) * kPi / 2;
            return ProfilePoint{0.5f * std::cos(theta), -0.5f + 0.5f * std::sin(theta), std::cos(theta),
                                std::sin(theta)};
        }
        float theta = float(ring - kHalfRings - 1) / kHalfRings * kPi / 2;
        return ProfilePoint{0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta), std::cos(theta), std::sin(theta)};
    });
    return m;
}

MeshData plane() {
    MeshData m;
    // The negative axes put uv (0, 0) at the corner (5, 0, 5).
    addFace(m, {0, 0, 0}, {-5, 0, 0}, {0, 0, -5}, {0, 1, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    addFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace

MeshData buildPrimitive(Primitive shape) {
    MeshData m;
    switch (shape) {
        case Primitive::Cube: m = cube(); break;
        case Primitive::Sphere: m = sphere(); break;
        case Primitive::Cylinder: m = cylinder(); break;
        case Primitive::Capsule: m = capsule(); break;
        case Primitive::Plane: m = plane(); break;
        case Primitive::Quad: m = quad(); break;
    }
    // Must follow the building, as it rewrites the whole index list.
    orientOutward(m);
    return m;
}

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    // Measured from the origin, not the mesh's middle: the cube gets about 0.866. SceneRenderer
    // scales it to cull and to choose shadow casters.
    for (const MeshVertex& v : data.vertices) radius_ = std::max(radius_, glm::length(v.position));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    currentGlState().bindVertexArray(vao_);
    currentGlState().bindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound before this line.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Locations 0 to 3 must match the inputs of the scene's lit vertex shader.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
}

GpuMesh::~GpuMesh() {
    currentGlState().deleteVertexArray(vao_);
    currentGlState().deleteBuffer(ibo_);
    currentGlState().deleteBuffer(vbo_);
}

}  // namespace app
