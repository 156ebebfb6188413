#pragma once
// A GLSL program, compiled and linked when first used (a picture that never
// needs it never waits for it), with cached uniform locations.
#include <string>
#include <unordered_map>

#include "GlApi.h"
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
    void use() { glUseProgram(linked()); }
    GLint uniform(const char* name);
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint linked();

    const char* vertexSource_;
    const char* fragmentSource_;
    const char* defines_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace app
