#include "app/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "core/Camera.h"
#include "core/Light.h"
#include "core/MeshRenderer.h"
#include "core/SpriteRenderer.h"

namespace app {

namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColour;
layout(location = 4) in mat4 placement;  // the model matrix, its bottom row carrying the uv offset
layout(location = 8) in vec4 colour;
uniform mat4 viewProjection;
uniform vec3 towardLight;
uniform vec3 lightColour;
uniform float ambient;
uniform bool lit;
out vec3 vLight;
out vec2 vUv;
out vec4 vColour;
// Lit per vertex: the meshes are low and their faces flat or gently curved, so
// it looks the same and leaves each pixel a texture read and a multiply.
void main() {
    mat4 model = placement;
    vec2 uvOffset = vec2(model[0][3], model[1][3]);
    model[0][3] = 0.0;
    model[1][3] = 0.0;
    vLight = vec3(1.0);
    if (lit) {
        // The cofactor matrix is the normal matrix times the determinant, whose sign it takes back.
        mat3 m = mat3(model);
        mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
        float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
        float diffuse = max(dot(normalize(cofactor * normal) * handedness, towardLight), 0.0);
        vLight = vec3(ambient) + (1.0 - ambient) * diffuse * lightColour;
    }
    vUv = uv + uvOffset;
    // A model's colours are linear; the picture is drawn in sRGB terms.
    vColour = colour * vec4(pow(vertexColour.rgb, vec3(1.0 / 2.2)), vertexColour.a);
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* kLitFragment = R"(
in vec3 vLight;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D albedo;
out vec4 fragColour;
void main() {
    vec4 base = texture(albedo, vUv) * vColour;
    fragColour = vec4(base.rgb * vLight, base.a);
}
)";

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

const char* kSkyFragment = R"(
in float height;
uniform vec4 top;
uniform vec4 bottom;
out vec4 fragColour;
void main() { fragColour = mix(bottom, top, clamp(height, 0.0, 1.0)); }
)";

glm::vec4 toVec(core::Color c) { return {c.r, c.g, c.b, c.a}; }

Primitive primitiveOf(core::MeshShape shape) {
    switch (shape) {
        case core::MeshShape::Cube: return Primitive::Cube;
        case core::MeshShape::Sphere: return Primitive::Sphere;
        case core::MeshShape::Cylinder: return Primitive::Cylinder;
        case core::MeshShape::Capsule: return Primitive::Capsule;
        case core::MeshShape::Plane: return Primitive::Plane;
        case core::MeshShape::Quad: return Primitive::Quad;
    }
    return Primitive::Cube;
}

// Half-planes of the view volume (a, b, c, d: inside where a x + b y + c z + d >= 0).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
    return {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
}

bool outside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return true;
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), litShader_(kLitVertex, kLitFragment), skyShader_(kSkyVertex, kSkyFragment) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        meshes_[i] = std::make_unique<GpuMesh>(buildPrimitive(static_cast<Primitive>(i)));
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::collect(core::Engine& engine, const glm::mat4& view, const glm::mat4& viewProjection) {
    opaque_.clear();
    blended_.clear();
    auto planes = frustumPlanes(viewProjection);
    auto add = [&](const GpuMesh* mesh, const core::Transform& transform, glm::vec4 colour,
                   const std::shared_ptr<const core::Texture>& texture, glm::vec2 uvOffset, bool doubleSided) {
        glm::mat4 model = transform.localToWorld();
        float scale = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        if (outside(planes, glm::vec3(model[3]), mesh->radius() * scale)) return;
        float depth = (view * model[3]).z;
        DrawItem item{mesh, textures_.get(texture), glm::determinant(glm::mat3(model)) < 0, doubleSided, depth,
                      {model, colour}};
        // An affine matrix's bottom row is known; it carries the uv offset to the shader.
        item.instance.model[0][3] = uvOffset.x;
        item.instance.model[1][3] = uvOffset.y;
        bool transparent = colour.a < 1 || doubleSided || textures_.seeThrough(texture);
        (transparent ? blended_ : opaque_).push_back(item);
    };
    for (auto* renderer : engine.findAll<core::MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const GpuMesh* mesh = renderer->model ? models_.get(renderer->model) : nullptr;
        if (!mesh) mesh = meshes_[static_cast<int>(primitiveOf(renderer->mesh))].get();
        auto material = renderer->sharedMaterial();
        if (material)
            add(mesh, renderer->transform(), toVec(material->color), material->texture, material->textureOffset,
                false);
        else
            add(mesh, renderer->transform(), {1, 1, 1, 1}, nullptr, {0, 0}, false);
    }
    for (auto* sprite : engine.findAll<core::SpriteRenderer>()) {
        if (!sprite->enabled()) continue;
        add(meshes_[static_cast<int>(Primitive::Quad)].get(), sprite->transform(), toVec(sprite->color),
            sprite->sprite ? sprite->sprite->texture : nullptr, {0, 0}, true);
    }
}

void SceneRenderer::drawSky(core::Engine& engine, glm::vec4 background) {
    glm::vec4 top = background, bottom = background;
    if (auto sky = engine.sky()) {
        top = toVec(sky->top);
        bottom = toVec(sky->bottom);
    }
    // Only where nothing opaque was drawn; it leaves the depth as it is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.use();
    skyShader_.set("top", top);
    skyShader_.set("bottom", bottom);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawItems(std::vector<DrawItem>& items, bool blended, bool flipWinding) {
    if (items.empty()) return;
    if (blended) {
        std::stable_sort(items.begin(), items.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    } else {
        // Grouped by state, each group nearest first so hidden pixels fail the depth test early.
        std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            auto key = [](const DrawItem& i) {
                return std::make_tuple(reinterpret_cast<std::uintptr_t>(i.mesh), i.texture, i.mirrored, i.depth);
            };
            return key(a) < key(b);
        });
    }
    upload_.clear();
    for (auto& item : items) upload_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);

    // Only what differs from the run before is set.
    const GpuMesh* boundMesh = nullptr;
    GLuint boundTexture = 0;
    bool textureBound = false;
    enum class Facing { Unset, Both, Clockwise, Anticlockwise } facing = Facing::Unset;
    std::size_t start = 0;
    while (start < items.size()) {
        // A run of items that share mesh, texture and facing goes in one call.
        std::size_t end = start + 1;
        const DrawItem& first = items[start];
        while (end < items.size() && items[end].mesh == first.mesh && items[end].texture == first.texture &&
               items[end].mirrored == first.mirrored && items[end].doubleSided == first.doubleSided)
            ++end;
        const GpuMesh& mesh = *first.mesh;
        if (boundMesh != &mesh) {
            mesh.bind();
            boundMesh = &mesh;
        }
        // The run's instances: five vec4s each (the matrix's columns, then the colour).
        auto base = static_cast<std::uintptr_t>(start * sizeof(Instance));
        for (GLuint i = 0; i < kInstanceLocations; ++i)
            glVertexAttribPointer(kFirstInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        Facing wanted = first.doubleSided                    ? Facing::Both
                        : (flipWinding != first.mirrored) ? Facing::Anticlockwise
                                                          : Facing::Clockwise;
        if (wanted != facing) {
            if (wanted == Facing::Both) {
                glDisable(GL_CULL_FACE);
            } else {
                if (facing == Facing::Unset || facing == Facing::Both) glEnable(GL_CULL_FACE);
                glFrontFace(wanted == Facing::Anticlockwise ? GL_CCW : GL_CW);
            }
            facing = wanted;
        }
        if (!textureBound || boundTexture != first.texture) {
            glBindTexture(GL_TEXTURE_2D, first.texture);
            boundTexture = first.texture;
            textureBound = true;
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(mesh.indexCount() / 3) * static_cast<long long>(end - start);
        start = end;
    }
    glBindVertexArray(0);
}

void SceneRenderer::draw(core::Engine& engine) {
    stats_ = {};
    core::Camera* camera = core::Camera::main();
    glm::vec4 background = camera ? toVec(camera->background) : glm::vec4(0, 0, 0, 1);
    if (!camera) return drawSky(engine, background);

    glm::mat4 view = camera->viewMatrix();
    glm::mat4 viewProjection = camera->projectionMatrix() * view;
    collect(engine, view, viewProjection);

    litShader_.use();
    litShader_.set("viewProjection", viewProjection);
    litShader_.set("albedo", 0);
    litShader_.set("ambient", kAmbient);
    core::Light* light = engine.findFirst<core::Light>();
    bool lit = light && light->enabled();
    litShader_.set("lit", lit ? 1 : 0);
    if (lit) {
        litShader_.set("towardLight", -glm::normalize(light->transform().forward()));
        litShader_.set("lightColour", glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen unless the camera's matrices mirror the picture.
    bool flipWinding = glm::determinant(viewProjection) < 0;

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(opaque_, false, flipWinding);
    drawSky(engine, background);

    litShader_.use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(blended_, true, flipWinding);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace app
