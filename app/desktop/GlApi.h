#pragma once
// The desktop draws with OpenGL 3.3 core, its entry points loaded by epoxy.
#include <epoxy/gl.h>

namespace app {

// The first lines of every shader.
inline constexpr const char* kShaderPreamble = "#version 330 core\n";

}  // namespace app
