#include "app/SceneRenderer.h"

#include "app/FrameBlock.h"
#include "app/GlState.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <tuple>

#include "core/EngineHost.h"
#include "core/Camera.h"
#include "core/Light.h"
#include "core/MeshRenderer.h"
#include "core/SpriteRenderer.h"

namespace app {

namespace {

// Colours arrive as sRGB; light is added up in linear terms and the result
// written back as sRGB, both ways with a gamma of 2. With that gamma a texel
// needs no conversion: sqrt(texel^2 * light) is texel * sqrt(light), so the
// pixel multiplies its texel by the light's sRGB form, made per vertex (or,
// with shadows, per pixel). Fog mixes in sRGB terms, reaching the sky's colour
// exactly. Light and fog go per vertex where they vary slowly and
// per pixel where a large face would show the difference (fog, shadow).
// Each draw reads its instances from a range of one uniform buffer, so a run
// of them costs one range bind and the draw. 200 of 80 bytes stay inside the
// 16 KB that every GL 3.3 and WebGL 2 block may hold. The frame's block
// (FrameBlock.h) is at the same buffer's start, sent in the same upload.
#define INSTANCES_PER_DRAW 200
#define AS_TEXT(x) #x
#define NUMBER_TEXT(x) AS_TEXT(x)
#define INSTANCE_BLOCK                                                                  \
    "struct Instance {\n"                                                               \
    "    mat4 placement;  // the model matrix, its bottom row carrying the uv offset\n" \
    "    vec4 colour;\n"                                                                \
    "};\n"                                                                              \
    "layout(std140) uniform Instances { Instance instances[" NUMBER_TEXT(INSTANCES_PER_DRAW) "]; };\n"
constexpr std::size_t kInstancesPerDraw = INSTANCES_PER_DRAW;
constexpr GLuint kInstanceBinding = 0;

const char* kLitVertex = INSTANCE_BLOCK FRAME_BLOCK_GLSL R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColour;
out vec2 vUv;
out float vAlpha;
out float vFog;  // 0 at the fog's start, 1 at its end
#if SHADOW_TAPS > 0
out vec3 vAmbient;  // the surface's linear colour times each light
out vec3 vSun;
out vec3 vShadow;
#else
out vec3 vLight;  // sRGB: the surface's colour times its light
#endif
void main() {
    mat4 model = instances[gl_InstanceID].placement;
    vec4 colour = instances[gl_InstanceID].colour;
    vec2 uvOffset = vec2(model[0][3], model[1][3]);
    model[0][3] = 0.0;
    model[1][3] = 0.0;
    vec4 world = model * vec4(position, 1.0);
    // The cofactor matrix is the normal matrix times the determinant, whose sign it takes back.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * normal) * handedness;
    vec3 ambient = vec3(1.0), sun = vec3(0.0);
    if (lit > 0.5) {
        float edge = 1.0 - max(dot(n, normalize(eye - world.xyz)), 0.0);
        ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5) * (1.0 + rim * edge * edge * edge);
        sun = sunColour * max(dot(n, towardLight), 0.0);
    }
    vec3 surface = colour.rgb * colour.rgb * vertexColour.rgb;
#if SHADOW_TAPS > 0
    vAmbient = surface * ambient;
    vSun = surface * sun;
    vShadow = (worldToShadow * vec4(world.xyz + n * normalOffset, 1.0)).xyz;
#else
    vLight = sqrt(surface * (ambient + sun));
#endif
    // By depth along the view, which (unlike the distance) runs linearly across a face, so a
    // long floor fades correctly between its far-apart corners.
    vFog = (dot(world.xyz - eye, forward) - fogStart) * fogScale;
    vUv = uv + uvOffset;
    vAlpha = colour.a * vertexColour.a;
    gl_Position = viewProjection * world;
}
)";

const char* kLitFragment = FRAME_BLOCK_GLSL R"(
in vec2 vUv;
in float vAlpha;
in float vFog;
#if TEXTURED
uniform sampler2D albedo;
#endif
out vec4 fragColour;
#if SHADOW_TAPS > 0
in vec3 vAmbient;
in vec3 vSun;
in vec3 vShadow;
uniform highp sampler2DShadow shadowMap;
float sunlight() {
    // Past the map's far side nothing is known: lit.
    vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
#if SHADOW_TAPS == 1
    float seen = texture(shadowMap, p);
#else
    // Four lookups, each blending four comparisons: a soft edge about two texels wide.
    float d = shadowTexel * 0.75;
    float seen = 0.25 * (texture(shadowMap, p + vec3(-d, -d, 0.0)) + texture(shadowMap, p + vec3(d, -d, 0.0)) +
                         texture(shadowMap, p + vec3(-d, d, 0.0)) + texture(shadowMap, p + vec3(d, d, 0.0)));
#endif
    return 1.0 - shadowStrength * (1.0 - seen);
}
#else
in vec3 vLight;
#endif
void main() {
#if TEXTURED
    vec4 texel = texture(albedo, vUv);
#else
    // Most models carry their colours per vertex: the plain white texture would only cost a lookup.
    const vec4 texel = vec4(1.0);
#endif
#if SHADOW_TAPS > 0
    vec3 light = sqrt(vAmbient + vSun * sunlight());
#else
    vec3 light = vLight;
#endif
    fragColour = vec4(mix(texel.rgb * light, fogColour, clamp(vFog, 0.0, 1.0)), texel.a * vAlpha);
}
)";

const char* kLitDefines[] = {
    "#define SHADOW_TAPS 0\n#define TEXTURED 0\n", "#define SHADOW_TAPS 0\n#define TEXTURED 1\n",
    "#define SHADOW_TAPS 1\n#define TEXTURED 0\n", "#define SHADOW_TAPS 1\n#define TEXTURED 1\n",
    "#define SHADOW_TAPS 4\n#define TEXTURED 0\n", "#define SHADOW_TAPS 4\n#define TEXTURED 1\n"};

// Depth only, from the sun.
const char* kShadowVertex = INSTANCE_BLOCK FRAME_BLOCK_GLSL R"(
layout(location = 0) in vec3 position;
void main() {
    mat4 model = instances[gl_InstanceID].placement;
    model[0][3] = 0.0;
    model[1][3] = 0.0;
    gl_Position = lightViewProjection * model * vec4(position, 1.0);
}
)";

const char* kShadowFragment = R"(
void main() {}
)";

#undef INSTANCE_BLOCK
#undef NUMBER_TEXT
#undef AS_TEXT
#undef INSTANCES_PER_DRAW

// One triangle covering the screen at the far plane, drawn after the opaque
// scene so the depth test spares the pixels it covers; the gradient runs
// bottom to top.
const char* kSkyVertex = R"(
out float height;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Height is 0 at the bottom edge of the screen and 1 at the top; the value of 2 belongs to the
// triangle's corner above the screen.
const char* kSkyFragment = R"(
in float height;
uniform vec4 top;
uniform vec4 bottom;
out vec4 fragColour;
void main() { fragColour = mix(bottom, top, clamp(height, 0.0, 1.0)); }
)";

// A thing whose bounding sphere is this large against its distance spans about a third of the view or more.
constexpr float kBackdropShare = 0.5f;

glm::vec4 toVec(core::Color c) { return {c.r, c.g, c.b, c.a}; }

glm::vec3 linear(core::Color c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

Primitive primitiveOf(core::MeshShape shape) {
    switch (shape) {
        case core::MeshShape::Cube: return Primitive::Cube;
        case core::MeshShape::Sphere: return Primitive::Sphere;
        case core::MeshShape::Cylinder: return Primitive::Cylinder;
        case core::MeshShape::Capsule: return Primitive::Capsule;
        case core::MeshShape::Plane: return Primitive::Plane;
        case core::MeshShape::Quad: return Primitive::Quad;
    }
    // Reached only by a value outside the enumeration, which is then shown as a cube.
    return Primitive::Cube;
}

// Half-planes of the view volume (a, b, c, d: inside where a x + b y + c z + d >= 0).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    glm::vec4 row[4];
    // GLM indexes matrices by column first, so row i is gathered across the four columns. A
    // clip-space point is inside when -w <= x <= w, which gives row 3 plus and minus row 0, and
    // likewise for y and z.
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    return {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

// True once the sphere lies wholly behind a single plane. The planes are not normalized, so the
// radius is scaled by the normal's length instead: with length 2 and radius 1 the limit is -2. A
// sphere beyond a corner of the view may still pass, which costs a draw but loses nothing visible.
bool outside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return true;
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), shadowShader_(kShadowVertex, kShadowFragment), skyShader_(kSkyVertex, kSkyFragment) {
    for (std::size_t i = 0; i < litShaders_.size(); ++i) {
        litShaders_[i] = std::make_unique<ShaderProgram>(kLitVertex, kLitFragment, kLitDefines[i]);
        litShaders_[i]->bindBlock("Instances", kInstanceBinding);
        litShaders_[i]->bindBlock("Frame", kFrameBinding);
    }
    shadowShader_.bindBlock("Instances", kInstanceBinding);
    shadowShader_.bindBlock("Frame", kFrameBinding);
    for (int i = 0; i < kPrimitiveCount; ++i)
        meshes_[i] = std::make_unique<GpuMesh>(buildPrimitive(static_cast<Primitive>(i)));
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
    GLint alignment = 16;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // Runs start on the GL's alignment, a power of two, counted in the upload's vec4s.
    runAlignment_ = std::max<std::size_t>(1, static_cast<std::size_t>(alignment) / sizeof(glm::vec4));
}

SceneRenderer::~SceneRenderer() {
    currentGlState().deleteVertexArray(skyVao_);
    currentGlState().deleteBuffer(instanceBuffer_);
}

SceneRenderer::LitShaders SceneRenderer::litShaders(int shadowTaps) {
    std::size_t first = shadowTaps <= 0 ? 0 : shadowTaps == 1 ? 2 : 4;
    return {litShaders_[first + 1].get(), litShaders_[first].get()};
}

void SceneRenderer::collect(core::EngineHost& engine, const glm::mat4& view, const glm::mat4& viewProjection,
                            bool shadows) {
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    auto planes = frustumPlanes(viewProjection);
    glm::vec3 sun = shadowMap_.direction(), shadowCentre = shadowMap_.centre();
    float shadowRadius = shadowMap_.radius();
    auto add = [&](const GpuMesh* mesh, const core::Transform& transform, glm::vec4 colour,
                   const std::shared_ptr<const core::Texture>& texture, glm::vec2 uvOffset, bool doubleSided,
                   const glm::mat4& adjust = glm::mat4(1)) {
        glm::mat4 model = adjust * transform.localToWorld();
        float scale = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        glm::vec3 centre(model[3]);
        float radius = mesh->radius() * scale;
        bool transparent = colour.a < 1 || doubleSided || textures_.seeThrough(texture);
        bool seen = !outside(planes, centre, radius);
        // Things as large as the shadowed region (floors, tracks, tables) take
        // shadows but cast none: they would only fill the map. Casters may
        // stand out of view, between the sun and what is seen.
        bool casts = false;
        if (shadows && !transparent && radius < shadowRadius) {
            glm::vec3 d = centre - shadowCentre;
            float along = glm::dot(d, sun);
            casts = glm::length(d - along * sun) < shadowRadius + radius && along < shadowRadius + radius &&
                    along > -(shadowRadius + ShadowMap::kReach + radius);
        }
        if (!seen && !casts) return;
        glm::vec3 inView(view * model[3]);
        DrawItem item{mesh,
                      textures_.get(texture),
                      glm::determinant(glm::mat3(model)) < 0,
                      doubleSided,
                      radius > kBackdropShare * glm::length(inView),
                      inView.z,
                      opaque_.size() + blended_.size() + casters_.size(),
                      {model, colour}};
        // An affine matrix's bottom row is known; it carries the uv offset to the shader.
        item.instance.model[0][3] = uvOffset.x;
        item.instance.model[1][3] = uvOffset.y;
        if (casts) casters_.push_back(item);
        if (seen) (transparent ? blended_ : opaque_).push_back(item);
    };
    // In scene order, meshes before sprites; walked, not gathered, so a frame allocates nothing.
    auto meshes = [&](core::GameObject& o) {
        o.forEachComponent<core::MeshRenderer>([&](core::MeshRenderer& renderer) {
            if (!renderer.enabled()) return;
            const GpuMesh* mesh = renderer.model ? models_.get(renderer.model) : nullptr;
            if (!mesh) mesh = meshes_[static_cast<int>(primitiveOf(renderer.mesh))].get();
            auto material = renderer.sharedMaterial();
            if (material)
                add(mesh, renderer.transform(), toVec(material->color), material->texture, material->textureOffset,
                    false, renderer.drawAdjust);
            else
                add(mesh, renderer.transform(), {1, 1, 1, 1}, nullptr, {0, 0}, false, renderer.drawAdjust);
        });
        return true;
    };
    auto sprites = [&](core::GameObject& o) {
        o.forEachComponent<core::SpriteRenderer>([&](core::SpriteRenderer& sprite) {
            if (!sprite.enabled()) return;
            add(meshes_[static_cast<int>(Primitive::Quad)].get(), sprite.transform(), toVec(sprite.color),
                sprite.sprite ? sprite.sprite->texture : nullptr, {0, 0}, true);
        });
        return true;
    };
    // By reference: the visits are too large for the function wrapper to hold without a heap block.
    engine.visitActive(std::ref(meshes));
    engine.visitActive(std::ref(sprites));
}

void SceneRenderer::clearTarget(GLuint target, int width, int height) {
    currentGlState().bindFramebuffer(GL_FRAMEBUFFER, target);
    currentGlState().viewport(0, 0, width, height);
    currentGlState().clearColour(0, 0, 0, 1);
    currentGlState().depthMask(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::drawSky(core::EngineHost& engine, glm::vec4 background) {
    glm::vec4 top = background, bottom = background;
    if (auto sky = engine.sky()) {
        top = toVec(sky->top);
        bottom = toVec(sky->bottom);
    }
    // Only where nothing opaque was drawn; it leaves the depth as it is.
    currentGlState().set(GlState::DepthTest, true);
    currentGlState().depthFunc(GL_LEQUAL);
    currentGlState().depthMask(false);
    currentGlState().set(GlState::Blend, false);
    currentGlState().set(GlState::CullFace, false);
    skyShader_.use();
    skyShader_.set("top", top);
    skyShader_.set("bottom", bottom);
    currentGlState().bindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

SceneRenderer::Runs SceneRenderer::planRuns(std::vector<DrawItem>& items, Pass pass) {
    Runs runs{runs_.size(), runs_.size()};
    if (items.empty()) return runs;
    // Where faces meet at equal depth the first drawn wins: the order must not follow the heap.
    auto meshKey = [](const DrawItem& i) { return i.mesh->order(); };
    // Ties keep the order the items were found in (std::sort needs no buffer of its own, unlike a stable sort).
    if (pass == Pass::Blended) {
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.depth > b.depth || (a.depth == b.depth && a.order < b.order);
        });
    } else if (pass == Pass::Shadow) {
        // Depth only: one run per mesh, in any order.
        std::sort(items.begin(), items.end(),
                  [&](const DrawItem& a, const DrawItem& b) { return meshKey(a) < meshKey(b); });
    } else {
        // Grouped by state, each group nearest first so hidden pixels fail the depth test early;
        // floors and tables after the rest, whose pixels they would otherwise shade only to be covered.
        std::sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
            return std::make_tuple(a.backdrop, meshKey(a), a.texture, a.mirrored, a.depth, a.order) <
                   std::make_tuple(b.backdrop, meshKey(b), b.texture, b.mirrored, b.depth, b.order);
        });
    }
    // Each run of items that share mesh, texture and facing (at most a block's worth) goes in one
    // call, its instances at an aligned place in the upload.
    constexpr std::size_t kVec4sPerInstance = sizeof(Instance) / sizeof(glm::vec4);
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        const DrawItem& head = items[first];
        while (end < items.size() && end - first < kInstancesPerDraw && items[end].mesh == head.mesh &&
               (pass == Pass::Shadow || (items[end].texture == head.texture && items[end].mirrored == head.mirrored &&
                                         items[end].doubleSided == head.doubleSided)))
            ++end;
        std::size_t at = (upload_.size() + runAlignment_ - 1) / runAlignment_ * runAlignment_;
        upload_.resize(at + (end - first) * kVec4sPerInstance);
        for (std::size_t i = first; i < end; ++i) {
            const Instance& instance = items[i].instance;
            glm::vec4* out = &upload_[at + (i - first) * kVec4sPerInstance];
            for (int column = 0; column < 4; ++column) out[column] = instance.model[column];
            out[4] = instance.colour;
        }
        runs_.push_back({first, end - first, static_cast<GLintptr>(at * sizeof(glm::vec4))});
        first = end;
    }
    runs.end = runs_.size();
    return runs;
}

void SceneRenderer::drawRuns(const std::vector<DrawItem>& items, Runs runs, Pass pass, bool flipWinding,
                             LitShaders shaders) {
    constexpr std::size_t kBlockBytes = kInstancesPerDraw * sizeof(Instance);
    GlState& gl = currentGlState();
    const ShaderProgram* inUse = nullptr;
    for (std::size_t r = runs.first; r < runs.end; ++r) {
        const Run& run = runs_[r];
        const DrawItem& first = items[run.first];
        const GpuMesh& mesh = *first.mesh;
        if (pass != Pass::Shadow) {
            if (first.doubleSided) {
                gl.set(GlState::CullFace, false);
            } else {
                gl.set(GlState::CullFace, true);
                gl.frontFace(flipWinding != first.mirrored ? GL_CCW : GL_CW);
            }
            ShaderProgram& shader = first.texture == textures_.white() ? *shaders.plain : *shaders.textured;
            if (&shader != inUse) {
                // A program is linked only once a run needs it: most scenes never sample a texture.
                shader.use();
                shader.set("albedo", 0);
                shader.set("shadowMap", 1);
                inUse = &shader;
            }
            gl.bindTexture(0, first.texture);
        }
        mesh.bind();
        gl.bindUniformRange(kInstanceBinding, instanceBuffer_, run.offset, static_cast<GLsizeiptr>(kBlockBytes));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(mesh.indexCount() / 3) * static_cast<long long>(run.count);
    }
}

FrameValues SceneRenderer::frameValues(core::EngineHost& engine, core::Light* light, const glm::mat4& view,
                                       const glm::mat4& viewProjection, glm::vec4 background, bool shadows) const {
    FrameValues values;
    glm::mat4 cameraToWorld = glm::inverse(view);
    values.viewProjection = viewProjection;
    values.eye = glm::vec3(cameraToWorld[3]);
    values.forward = glm::normalize(glm::vec3(cameraToWorld[2]));
    if (light) {
        values.lit = 1;
        values.towardLight = -glm::normalize(light->transform().forward());
        values.sunColour = linear(light->color) * light->intensity * kSunShare;
        values.skyAmbient = linear(light->ambientSky);
        values.groundAmbient = linear(light->ambientGround);
        values.rim = light->rim;
        values.shadowStrength = light->shadowStrength;
    }
    if (shadows) {
        values.worldToShadow = shadowMap_.worldToMap();
        values.lightViewProjection = shadowMap_.lightViewProjection();
        values.shadowTexel = 1.0f / static_cast<float>(shadowMap_.size());
        // Along the normal by a texel and a half: no surface shadows itself.
        values.normalOffset = shadowMap_.texelSize() * 1.5f;
    }
    core::Color fogColour{background.r, background.g, background.b, 1};
    float fogStart = 30, fogEnd = 90;
    if (auto sky = engine.sky()) {
        fogColour = sky->fogColor;
        fogStart = sky->fogStart;
        fogEnd = sky->fogEnd;
    }
    values.fogColour = glm::vec3(fogColour.r, fogColour.g, fogColour.b);
    values.fogStart = fogStart;
    values.fogScale = 1.0f / std::max(fogEnd - fogStart, 1e-3f);
    return values;
}

void SceneRenderer::draw(core::EngineHost& engine, const RenderSettings& settings, GLuint target, int width,
                         int height) {
    stats_ = {};
    core::Camera* camera = core::Camera::main();
    glm::vec4 background = camera ? toVec(camera->background) : glm::vec4(0, 0, 0, 1);
    if (!camera) {
        clearTarget(target, width, height);
        return drawSky(engine, background);
    }

    glm::mat4 view = camera->drawnViewMatrix();
    glm::mat4 viewProjection = camera->projectionMatrix() * view;
    core::Light* light = engine.findFirst<core::Light>();
    if (light && !light->enabled()) light = nullptr;
    bool shadows = light && light->shadows && light->shadowStrength > 0 && settings.shadowTaps > 0;
    if (shadows)
        shadowMap_.fit(viewProjection, camera->near, camera->far, light->shadowDistance, light->transform().forward(),
                       settings.shadowSize);
    collect(engine, view, viewProjection, shadows);
    shadows = shadows && !casters_.empty();

    // One upload for the whole frame: its shared values, then each pass's instances.
    constexpr std::size_t kFrameVec4s = sizeof(FrameValues) / sizeof(glm::vec4);
    upload_.resize(kFrameVec4s);
    FrameValues values = frameValues(engine, light, view, viewProjection, background, shadows);
    std::memcpy(upload_.data(), &values, sizeof values);
    runs_.clear();
    Runs shadowRuns = shadows ? planRuns(casters_, Pass::Shadow) : Runs{};
    Runs opaqueRuns = planRuns(opaque_, Pass::Opaque);
    Runs blendedRuns = planRuns(blended_, Pass::Blended);
    // A block reads its whole size from where its range starts, the last run's too.
    if (!runs_.empty())
        upload_.resize(static_cast<std::size_t>(runs_.back().offset) / sizeof(glm::vec4) +
                       kInstancesPerDraw * sizeof(Instance) / sizeof(glm::vec4));
    GlState& gl = currentGlState();
    gl.bindBuffer(GL_UNIFORM_BUFFER, instanceBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(glm::vec4)), upload_.data(),
                 GL_STREAM_DRAW);
    gl.bindUniformRange(kFrameBinding, instanceBuffer_, 0, sizeof(FrameValues));

    // The sun's pass before the picture's, so the picture's target is bound once.
    if (shadows) {
        shadowMap_.beginDrawing();
        shadowShader_.use();
        gl.set(GlState::DepthTest, true);
        gl.depthFunc(GL_LEQUAL);
        gl.set(GlState::Blend, false);
        gl.set(GlState::CullFace, false);
        // Sloped faces would shadow themselves in stripes without it.
        gl.set(GlState::PolygonOffsetFill, true);
        gl.polygonOffset(2, 4);
        drawRuns(casters_, shadowRuns, Pass::Shadow, false, {});
        gl.set(GlState::PolygonOffsetFill, false);
        gl.bindTexture(1, shadowMap_.texture());
    }
    clearTarget(target, width, height);

    LitShaders lit = litShaders(shadows ? settings.shadowTaps : 0);
    gl.set(GlState::DepthTest, true);
    gl.depthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen unless the camera's matrices mirror the picture.
    bool flipWinding = glm::determinant(viewProjection) < 0;

    gl.set(GlState::Blend, false);
    gl.depthMask(true);
    drawRuns(opaque_, opaqueRuns, Pass::Opaque, flipWinding, lit);
    drawSky(engine, background);

    gl.set(GlState::DepthTest, true);
    gl.set(GlState::Blend, true);
    gl.blendOver();
    gl.depthMask(false);
    drawRuns(blended_, blendedRuns, Pass::Blended, flipWinding, lit);
}

}  // namespace app
