/*
 * Resolves names at run time in three steps: the type in the registry, its first component in the
 * scene, the operation on that.
 */
#include "shell/SceneCalls.h"

#include "core/Game.h"
#include "core/Registration.h"

namespace shell {

bool callFirstInScene(const std::string& typeName, const std::string& operation) {
    const core::TypeInfo* type = core::Registry::instance().find(typeName);
    if (!type) return false;
    core::Component* target = core::engine().findFirst(*type);
    if (!target) return false;
    return core::Registry::call(*target, operation);
}

}  // namespace shell
