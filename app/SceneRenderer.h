#pragma once
// The 3D picture of the running scene from its main camera: the sky gradient
// (or the camera's background colour), every active MeshRenderer as its
// primitive or its model, and SpriteRenderer quads (1x1 units, scaled by their
// transform). Lit by the first Light: its sun (shadowed through a shadow map),
// ambient light between its sky and ground colours and a rim light; far things
// fade into the sky's fog. Light adds up in linear terms; scene colours and
// the picture are sRGB. Renderers sharing a mesh and a texture are drawn
// together in one instanced call; those wholly outside the view are left out.
#include <array>
#include <memory>
#include <vector>

#include "app/FrameBlock.h"
#include "app/ModelCache.h"
#include "app/PrimitiveMesh.h"
#include "app/RenderSettings.h"
#include "app/ShaderProgram.h"
#include "app/ShadowMap.h"
#include "app/TextureCache.h"
#include "core/EngineHost.h"

namespace core {
class Light;
}

namespace app {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears `target`, a framebuffer of this pixel size, and draws into it
    // (after the shadow pass, which has its own); the camera's aspect follows
    // the engine's screen size, which should have the same shape.
    void draw(core::EngineHost& engine, const RenderSettings& settings, GLuint target, int width, int height);

    // A face turned fully to the sun gets this share of its light (the sky's ambient adds to it).
    static constexpr float kSunShare = 0.55f;

    // What the last draw sent: instanced calls (the sky's and the shadow pass's
    // included) and triangles.
    struct Stats {
        int drawCalls = 0;
        long long triangles = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    // As the shaders' uniform block lays it out.
    struct Instance {
        glm::mat4 model;  // its bottom row holds the uv offset instead of (0, 0, 0, 1)
        glm::vec4 colour;
    };
    struct DrawItem {
        const GpuMesh* mesh;
        GLuint texture;
        bool mirrored;  // negative scale turns the winding over
        bool doubleSided;
        bool backdrop;      // fills much of the view (a floor, a table): drawn after what stands on it
        float depth;        // view distance, for back-to-front blending
        std::size_t order;  // found before those with a higher one
        Instance instance;
    };
    enum class Pass { Shadow, Opaque, Blended };
    void collect(core::EngineHost& engine, const glm::mat4& view, const glm::mat4& viewProjection, bool shadows);
    void clearTarget(GLuint target, int width, int height);
    void drawSky(core::EngineHost& engine, glm::vec4 background);
    // The lit passes draw textured runs with `textured` and the rest with `plain`.
    struct LitShaders {
        ShaderProgram* textured = nullptr;
        ShaderProgram* plain = nullptr;
    };
    // One draw call: items[first, first + count), whose instances start at `offset` in the buffer.
    struct Run {
        std::size_t first, count;
        GLintptr offset;
    };
    // A pass's runs: runs_[first, end).
    struct Runs {
        std::size_t first = 0, end = 0;
    };
    // Sorts a pass's items and lays out its runs' instances in the upload.
    Runs planRuns(std::vector<DrawItem>& items, Pass pass);
    void drawRuns(const std::vector<DrawItem>& items, Runs runs, Pass pass, bool flipWinding, LitShaders shaders);
    LitShaders litShaders(int shadowTaps);
    FrameValues frameValues(core::EngineHost& engine, core::Light* light, const glm::mat4& view,
                            const glm::mat4& viewProjection, glm::vec4 background, bool shadows) const;

    TextureCache& textures_;
    // By shadow taps (none, one, four), each with and without a texture to sample.
    std::array<std::unique_ptr<ShaderProgram>, 6> litShaders_;
    ShaderProgram shadowShader_;
    ShaderProgram skyShader_;
    std::array<std::unique_ptr<GpuMesh>, kPrimitiveCount> meshes_;
    ModelCache models_;
    ShadowMap shadowMap_;
    GLuint instanceBuffer_ = 0;
    GLuint skyVao_ = 0;
    std::vector<DrawItem> opaque_, blended_, casters_;
    std::vector<Run> runs_;
    // The buffer's contents, sent once a frame: the frame's values, then every pass's runs.
    std::vector<glm::vec4> upload_;
    std::size_t runAlignment_ = 1;  // in vec4s
    Stats stats_;
};

}  // namespace app
