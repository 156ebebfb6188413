#pragma once
// A GLSL program, compiled and linked when first used (a picture that never
// needs it never waits for it), with cached uniform locations and values.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "GlApi.h"
#include "app/GlState.h"
#include <glm/glm.hpp>

namespace app {

class ShaderProgram {
public:
    // Sources leave out the version line: each target puts its own in front,
    // then `defines` (lines of #define, for variants of one source). They are
    // kept, not copied, and must outlive the program.
    ShaderProgram(const char* vertexSource, const char* fragmentSource, const char* defines = "")
        : vertexSource_(vertexSource), fragmentSource_(fragmentSource), defines_(defines) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles on the first call. Throws std::runtime_error with the compiler's log.
    void use() { currentGlState().useProgram(linked()); }
    // The program keeps its uniforms' values: a value it already has is not sent
    // again. The program must be in use.
    void set(const char* name, int v) {
        if (Uniform& u = uniform(name); u.changedTo(&v, sizeof v)) glUniform1i(u.location, v);
    }
    void set(const char* name, float v) {
        if (Uniform& u = uniform(name); u.changedTo(&v, sizeof v)) glUniform1f(u.location, v);
    }
    void set(const char* name, const glm::vec2& v) {
        if (Uniform& u = uniform(name); u.changedTo(&v, sizeof v)) glUniform2f(u.location, v.x, v.y);
    }
    void set(const char* name, const glm::vec3& v) {
        if (Uniform& u = uniform(name); u.changedTo(&v, sizeof v)) glUniform3f(u.location, v.x, v.y, v.z);
    }
    void set(const char* name, const glm::vec4& v) {
        if (Uniform& u = uniform(name); u.changedTo(&v, sizeof v)) glUniform4f(u.location, v.x, v.y, v.z, v.w);
    }
    void set(const char* name, const glm::mat4& m) {
        if (Uniform& u = uniform(name); u.changedTo(&m, sizeof m))
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &m[0][0]);
    }
    // The program reads its uniform block `block` from buffer binding point
    // `binding`, set when it links; `block` must outlive the program. Up to
    // kBlocks blocks.
    void bindBlock(const char* block, GLuint binding) {
        if (blockCount_ == kBlocks) throw std::logic_error("a program reads at most two uniform blocks");
        blocks_[blockCount_++] = {block, binding};
    }

private:
    GLuint linked();

    const char* vertexSource_;
    const char* fragmentSource_;
    const char* defines_;
    struct Uniform {
        GLint location = -1;
        bool known = false;
        unsigned char value[sizeof(glm::mat4)] = {};
        // Whether `bytes` differ from the value last sent (which they then become).
        bool changedTo(const void* bytes, std::size_t size);
    };
    Uniform& uniform(const char* name);

    static constexpr int kBlocks = 2;
    struct Block {
        const char* name = nullptr;
        GLuint binding = 0;
    };
    Block blocks_[kBlocks];
    int blockCount_ = 0;
    GLuint program_ = 0;
    std::unordered_map<std::string, Uniform> uniforms_;
};

}  // namespace app
