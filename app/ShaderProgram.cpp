/*
 * Builds a GL program on first need and remembers its uniforms. Both use() and a uniform's first
 * lookup go through linked(), which compiles, links and ties the registered blocks to their
 * binding points; blocks added after that are not bound.
 */
#include "app/ShaderProgram.h"

#include <cstring>
#include <stdexcept>

namespace app {

namespace {

GLuint compile(GLenum stage, const char* defines, const char* source) {
    GLuint shader = glCreateShader(stage);
    // The preamble goes first because GLSL wants its version line ahead of other code.
    const char* parts[] = {kShaderPreamble, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compile: ") + log);
    }
    return shader;
}

}  // namespace

GLuint ShaderProgram::linked() {
    if (program_) return program_;
    GLuint vs = compile(GL_VERTEX_SHADER, defines_, vertexSource_);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, defines_, fragmentSource_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader link: ") + log);
    }
    for (int i = 0; i < blockCount_; ++i)
        // A block the program does not read has no index.
        if (GLuint index = glGetUniformBlockIndex(program, blocks_[i].name); index != GL_INVALID_INDEX)
            glUniformBlockBinding(program, index, blocks_[i].binding);
    // Stored only after everything succeeded, so a failed build throws again on the next call.
    program_ = program;
    return program_;
}

ShaderProgram::~ShaderProgram() {
    if (program_) currentGlState().deleteProgram(program_);
}

// A name the program lacks is cached with location -1, which glUniform calls ignore. References
// stay valid as the map grows.
ShaderProgram::Uniform& ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    Uniform u;
    u.location = glGetUniformLocation(linked(), name);
    return uniforms_.emplace(name, u).first->second;
}

// Compares raw bytes, not types, so a name should keep one type; `size` may not exceed a mat4's.
bool ShaderProgram::Uniform::changedTo(const void* bytes, std::size_t size) {
    if (known && std::memcmp(value, bytes, size) == 0) return false;
    std::memcpy(value, bytes, size);
    known = true;
    return true;
}

}  // namespace app
