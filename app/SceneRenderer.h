#pragma once
// The 3D picture of the running scene from its main camera: the sky gradient
// (or the camera's background colour), every active MeshRenderer as its
// primitive or its model, lit by the first Light and ambient light, and
// SpriteRenderer quads (1x1 units, scaled by their transform). Renderers sharing a mesh and a
// texture are drawn together in one instanced call; those wholly outside the
// view are left out.
#include <array>
#include <memory>
#include <vector>

#include "app/ModelCache.h"
#include "app/PrimitiveMesh.h"
#include "app/ShaderProgram.h"
#include "app/TextureCache.h"
#include "core/Engine.h"

namespace app {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer; the camera's aspect follows the
    // engine's screen size, which should be the framebuffer's.
    void draw(core::Engine& engine);

    // What the last draw sent: instanced calls (the sky's included) and triangles.
    struct Stats {
        int drawCalls = 0;
        long long triangles = 0;
    };
    const Stats& stats() const { return stats_; }

    static constexpr float kAmbient = 0.4f;

private:
    struct Instance {
        glm::mat4 model;  // its bottom row holds the uv offset instead of (0, 0, 0, 1)
        glm::vec4 colour;
    };
    struct DrawItem {
        const GpuMesh* mesh;
        GLuint texture;
        bool mirrored;  // negative scale turns the winding over
        bool doubleSided;
        float depth;  // view distance, for back-to-front blending
        Instance instance;
    };
    void collect(core::Engine& engine, const glm::mat4& view, const glm::mat4& viewProjection);
    void drawSky(core::Engine& engine, glm::vec4 background);
    void drawItems(std::vector<DrawItem>& items, bool blended, bool flipWinding);

    TextureCache& textures_;
    ShaderProgram litShader_;
    ShaderProgram skyShader_;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> meshes_;
    ModelCache models_;
    GLuint instanceBuffer_ = 0;
    GLuint skyVao_ = 0;
    std::vector<DrawItem> opaque_, blended_;
    std::vector<Instance> upload_;
    Stats stats_;
};

}  // namespace app
