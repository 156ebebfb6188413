#pragma once
// What every 3D draw of a frame shares (camera, light, fog, shadow map), as
// one uniform block the scene renderer fills once a frame, so that no program
// is sent a uniform when the camera moves. A program puts FRAME_BLOCK_GLSL in
// its sources and binds the block "Frame" to kFrameBinding; it draws after
// the scene renderer has filled the block for the frame.
#include <glm/glm.hpp>

#include "GlApi.h"

namespace app {

inline constexpr GLuint kFrameBinding = 1;

// As FRAME_BLOCK_GLSL lays it out (std140: each vec3 shares its 16 bytes with the float after it).
struct FrameValues {
    glm::mat4 viewProjection{1}, worldToShadow{1}, lightViewProjection{1};
    glm::vec3 eye{0};
    float rim = 0;
    glm::vec3 forward{0, 0, 1};
    float lit = 0;
    glm::vec3 towardLight{0, 1, 0};
    float shadowStrength = 0;
    glm::vec3 sunColour{0};
    float shadowTexel = 0;
    glm::vec3 skyAmbient{0};
    float normalOffset = 0;
    glm::vec3 groundAmbient{0};
    float fogStart = 0;
    glm::vec3 fogColour{0};
    float fogScale = 0;
};
static_assert(sizeof(FrameValues) == 3 * 64 + 7 * 16, "laid out as the block is");

}  // namespace app

#define FRAME_BLOCK_GLSL                                                                    \
    "layout(std140) uniform Frame {\n"                                                      \
    "    mat4 viewProjection;\n"                                                            \
    "    mat4 worldToShadow;  // to the shadow map's x, y and depth, each 0..1\n"           \
    "    mat4 lightViewProjection;  // the shadow pass's\n"                                 \
    "    vec3 eye; float rim;\n"                                                            \
    "    vec3 forward; float lit;  // the camera's forward; lit is 1 when a light shines\n" \
    "    vec3 towardLight; float shadowStrength;\n"                                         \
    "    vec3 sunColour; float shadowTexel;\n"                                              \
    "    vec3 skyAmbient; float normalOffset;\n"                                            \
    "    vec3 groundAmbient; float fogStart;\n"                                             \
    "    vec3 fogColour; float fogScale;  // 1 / (end - start)\n"                           \
    "};\n"
