#pragma once
// Calls into game code that the shell must not include: by the component's
// registered type name and operation name.
#include <string>

namespace shell {

// Calls `operation` on the first component of `typeName` in the loaded scene.
// Returns false, and does nothing, when the type is not built into this
// program or no such component is found.
bool callFirstInScene(const std::string& typeName, const std::string& operation);

}  // namespace shell
