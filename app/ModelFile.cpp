/*
 * Turns the bytes of a binary glTF file into one flat list of vertices and triangle indices.
 * decodeModel parses the bytes, picks the root nodes and walks each tree with addNode, which
 * multiplies transforms on the way down and hands each mesh primitive to addPrimitive. Vertex and
 * index data is reached through view, which checks ranges once so that the later element reads
 * need no checks of their own. Faults are thrown as ModelFileError, and loadModelFile puts the
 * file name in front.
 */
#include "app/ModelFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include "app/Gltf.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

// A corrupt file may nest nodes in a loop; no honest model is this deep.
constexpr int kMaxNodeDepth = 64;

// Marked noreturn so that the checks below can be plain statements, with the code after them
// relying on what was checked.
[[noreturn]] void fail(const std::string& what) { throw ModelFileError(what); }

// The bytes of an accessor's elements, every one checked to lie in its buffer.
struct AccessorView {
    // Null when the attribute is absent or has no elements; addPrimitive tests this to choose its
    // fallback values.
    const unsigned char* data = nullptr;
    // The stride is in bytes from one element's start to the next, and may exceed the element's
    // size when attributes are interleaved.
    std::size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool normalized = false;
};

// Matrix types give 0, which makes the element size in view 0 and so rejects the accessor.
int componentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// Size in bytes; 0 marks a type that is not handled, which view rejects as well.
std::size_t componentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Follows accessor to buffer view to buffer, checking each index before it is used, and returns a
// pointer to the first element. The pointer goes into the model's own buffer, so the view must not
// outlive the model. `what` serves only the error texts.
AccessorView view(const tinygltf::Model& model, int index, const std::string& what) {
    std::string where = what + " (accessor " + std::to_string(index) + ")";
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) fail(where + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) fail(where + " is sparse, which is not supported");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
        fail(where + " has no buffer view");
    const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= model.buffers.size()) fail(where + " has no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(v.buffer)].data;
    AccessorView out;
    out.componentType = a.componentType;
    out.components = componentsOf(a.type);
    out.normalized = a.normalized;
    out.count = a.count;
    std::size_t element = componentSize(a.componentType) * static_cast<std::size_t>(out.components);
    if (element == 0) fail(where + " has an unknown element type");
    // A stride of zero in the file means tightly packed elements.
    out.stride = v.byteStride ? v.byteStride : element;
    // Overflow-safe: every size is checked against the buffer before it is added.
    if (v.byteOffset > buffer.size() || v.byteLength > buffer.size() - v.byteOffset)
        fail(where + ": its buffer view runs past the end of the buffer");
    // An empty accessor has no last element, and the count - 1 below would wrap round to a huge
    // number.
    if (a.count == 0) return out;
    // The last element needs room for itself but not for a full stride. With a view of 72 bytes,
    // offset 12, element 12 and stride 24, (72 - 12 - 12) / 24 = 2, so a count of 3 passes: the
    // last element fills bytes 60 to 71. Dividing instead of multiplying the count keeps a huge
    // count from overflowing.
    if (out.stride < element || a.byteOffset > v.byteLength || element > v.byteLength - a.byteOffset ||
        (a.count - 1) > (v.byteLength - a.byteOffset - element) / out.stride)
        fail(where + " runs past the end of its buffer view");
    out.data = buffer.data() + v.byteOffset + a.byteOffset;
    return out;
}

template <class T>
T readAt(const unsigned char* p) {
    // Copied bytewise because offsets and strides come from the file and need not be aligned for
    // T.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Component c of element i as a float; integers are scaled to 0..1 (-1..1) when normalised.
float component(const AccessorView& a, std::size_t i, int c, bool normalize) {
    // No range check here: i must be below the view's count and c below its components.
    const unsigned char* p = a.data + i * a.stride + static_cast<std::size_t>(c) * componentSize(a.componentType);
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return readAt<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalize ? readAt<std::uint8_t>(p) / 255.0f : readAt<std::uint8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return normalize ? readAt<std::uint16_t>(p) / 65535.0f : readAt<std::uint16_t>(p);
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            // The signed range has one more negative value: -128 / 127 is about -1.008, which the
            // clamp brings back to -1. The short case below works the same way.
            return normalize ? std::max(readAt<std::int8_t>(p) / 127.0f, -1.0f) : readAt<std::int8_t>(p);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return normalize ? std::max(readAt<std::int16_t>(p) / 32767.0f, -1.0f) : readAt<std::int16_t>(p);
        default: return static_cast<float>(readAt<std::uint32_t>(p));  // only indices are this type
    }
}

// Finds an optional vertex attribute by name. An absent one gives an empty view, while one of the
// wrong shape fails the whole model. The count must equal that of the positions, as addPrimitive
// reads all attributes with the same vertex number.
AccessorView attribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const char* name,
                       int minComponents, int maxComponents, std::size_t vertices, bool floatOnly) {
    auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end()) return {};
    AccessorView a = view(model, it->second, name);
    if (a.components < minComponents || a.components > maxComponents)
        fail(std::string(name) + " has " + std::to_string(a.components) + " components");
    if (floatOnly && a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) fail(std::string(name) + " is not float");
    if (a.count != vertices) fail(std::string(name) + " has a different count from POSITION");
    return a;
}

glm::mat4 localMatrix(const tinygltf::Node& node) {
    // A full matrix takes precedence over separate parts. Both glTF and glm store columns first,
    // so the sixteen numbers are copied in order.
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Each part is multiplied on the right, so a point is scaled first, then rotated, then moved.
    // With scale 2 and a translation of 5 along x, x = 1 lands at 7, not at 12.
    glm::mat4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // The file gives the quaternion as x, y, z, w, but glm's constructor takes w first, hence
    // index 3 in front. Normalising keeps a slightly off-length quaternion from adding a scale.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::normalize(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                     static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// White when there is no usable material or factor, so the multiplication in addPrimitive leaves
// vertex colours as they are.
glm::vec4 baseColour(const tinygltf::Model& model, int material) {
    if (material < 0 || static_cast<std::size_t>(material) >= model.materials.size()) return glm::vec4(1);
    const auto& factor = model.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    if (factor.size() != 4) return glm::vec4(1);
    return {factor[0], factor[1], factor[2], factor[3]};
}

// Appends one primitive to `out`: first its vertices in model space, then its triangles, with
// indices shifted to where those vertices landed. It may throw after part of this is done, which
// is harmless to decodeModel because the exception discards its mesh.
void addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& transform,
                  MeshData& out) {
    // A mode of -1 means the file names none, and glTF's default is triangles.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) return;  // points and lines draw nothing
    auto positionIt = primitive.attributes.find("POSITION");
    if (positionIt == primitive.attributes.end()) fail("a primitive has no POSITION");
    AccessorView positions = view(model, positionIt->second, "POSITION");
    if (positions.components != 3 || positions.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        fail("POSITION is not three floats");
    std::size_t count = positions.count;
    AccessorView normals = attribute(model, primitive, "NORMAL", 3, 3, count, true);
    AccessorView uvs = attribute(model, primitive, "TEXCOORD_0", 2, 2, count, false);
    AccessorView colours = attribute(model, primitive, "COLOR_0", 3, 4, count, false);

    // Normals need the inverse transpose to stay at right angles to a surface under uneven scale.
    // Scaling x by 2 turns the slope (1, -1, 0) into (2, -1, 0) and its normal (1, 1, 0) into
    // (0.5, 1, 0); their dot product is still 0.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    glm::vec4 factor = baseColour(model, primitive.material);
    // Taken before any vertex is added: if earlier primitives left 24 vertices, this one's index 2
    // becomes 26.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        MeshVertex v;
        glm::vec3 p(component(positions, i, 0, false), component(positions, i, 1, false),
                    component(positions, i, 2, false));
        // Checked before the vertex is stored, since one NaN here would spread into the face
        // normals computed below.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            fail("POSITION holds a number that is not finite");
        v.position = glm::vec3(transform * glm::vec4(p, 1));
        v.normal = glm::vec3(0);
        if (normals.data) {
            glm::vec3 n(component(normals, i, 0, false), component(normals, i, 1, false),
                        component(normals, i, 2, false));
            n = normalMatrix * n;
            // A flattening transform has no usable inverse and can give infinities or NaN; such a
            // normal stays zero instead of being normalised.
            if (glm::dot(n, n) > 1e-20f && std::isfinite(n.x + n.y + n.z)) v.normal = glm::normalize(n);
        }
        v.uv = uvs.data ? glm::vec2(component(uvs, i, 0, true), component(uvs, i, 1, true)) : glm::vec2(0);
        // Starting from opaque white gives colours of three components an alpha of 1.
        glm::vec4 c(1);
        if (colours.data)
            for (int k = 0; k < colours.components; ++k) c[k] = component(colours, i, k, true);
        v.colour = c * factor;
        out.vertices.push_back(v);
    }

    std::vector<std::uint32_t> indices;
    if (primitive.indices >= 0) {
        AccessorView a = view(model, primitive.indices, "indices");
        if (a.components != 1 || (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                  a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                  a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
            fail("indices are not unsigned integers");
        indices.reserve(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = a.data + i * a.stride;
            std::uint32_t index = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? readAt<std::uint32_t>(p)
                                  : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? readAt<std::uint16_t>(p)
                                                                                              : readAt<std::uint8_t>(p);
            // Tested before `base` is added, as a larger index could otherwise reach a
            // neighbouring primitive's vertices or run off the array.
            if (index >= count) fail("an index points past the last vertex");
            indices.push_back(index);
        }
    } else {
        // Without an index accessor the vertices are used in file order, three to a triangle.
        for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
    }
    // A mirroring transform turns the winding over; put it back so faces stay outward.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    // An incomplete triangle at the end is dropped: 7 indices give two triangles. Adding 2 to i,
    // not subtracting from the size, also keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = base + indices[i], b = base + indices[i + 1], c = base + indices[i + 2];
        // The swap comes before the cross product below, so generated normals follow the corrected
        // winding too.
        if (mirrored) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
        if (!normals.data) {
            // No normals in the file: each vertex gets the area-weighted mean of its faces'.
            glm::vec3 face = glm::cross(out.vertices[b].position - out.vertices[a].position,
                                        out.vertices[c].position - out.vertices[a].position);
            // The cross product's length is twice the triangle's area, so adding it unnormalised
            // does the weighting.
            for (std::uint32_t k : {a, b, c}) out.vertices[k].normal += face;
        }
    }
    if (!normals.data)
        for (std::size_t i = base; i < out.vertices.size(); ++i) {
            glm::vec3& n = out.vertices[i].normal;
            // Vertices that no triangle uses, or whose faces cancel out, have no direction to
            // normalise and get straight up.
            n = glm::dot(n, n) > 1e-20f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        }
}

// Walks the tree depth first. A mesh used by several nodes is added once per node, each copy with
// that node's transform. Roots start at depth 0, and the depth check ends the recursion if
// children lead back to an ancestor.
void addNode(const tinygltf::Model& model, int index, const glm::mat4& parent, int depth, MeshData& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) fail("a node index does not exist");
    if (depth > kMaxNodeDepth) fail("nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " (a loop?)");
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
    glm::mat4 transform = parent * localMatrix(node);
    if (node.mesh >= 0) {
        if (static_cast<std::size_t>(node.mesh) >= model.meshes.size()) fail("a node's mesh does not exist");
        for (const auto& primitive : model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            addPrimitive(model, primitive, transform, out);
    }
    for (int child : node.children) addNode(model, child, transform, depth + 1, out);
}

// Images are never decoded: models are coloured by vertex colours and factors.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success lets the load go on; false would reject a model over a picture nobody
    // uses.
    return true;
}

}  // namespace

MeshData decodeModel(const std::vector<std::uint8_t>& glb) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(), static_cast<unsigned int>(glb.size())))
        fail(error.empty() ? "not a binary glTF file" : error);
    MeshData out;
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // The default scene is negative when the file names none, and the first scene is taken
        // then.
        std::size_t scene = model.defaultScene >= 0 ? static_cast<std::size_t>(model.defaultScene) : 0;
        if (scene >= model.scenes.size()) fail("the default scene does not exist");
        roots = model.scenes[scene].nodes;
    } else {
        // No scene: every node that is nobody's child.
        std::vector<bool> child(model.nodes.size());
        for (const auto& node : model.nodes)
            for (int c : node.children)
                if (c >= 0 && static_cast<std::size_t>(c) < child.size()) child[static_cast<std::size_t>(c)] = true;
        // Nodes that are all children of one another leave no root here, so such a file ends at
        // the "no triangles" failure below.
        for (std::size_t i = 0; i < child.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    for (int root : roots) addNode(model, root, glm::mat4(1), 0, out);
    // Also reached when the file holds nothing but primitives that addPrimitive skips.
    if (out.indices.empty()) fail("no triangles");
    return out;
}

MeshData loadModelFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ModelFileError(file + ": cannot open the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // Only ModelFileError gets the file name; other exceptions, such as running out of memory,
        // pass through unchanged.
        return decodeModel(bytes);
    } catch (const ModelFileError& e) {
        throw ModelFileError(file + ": " + e.what());
    }
}

}  // namespace app
