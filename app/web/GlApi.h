#pragma once
// The browser draws with WebGL 2, which is OpenGL ES 3.0.
#include <GLES3/gl3.h>

namespace app {

// The first lines of every shader: GLSL ES 3.00 has no default float
// precision in fragment shaders.
inline constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\n";

}  // namespace app
