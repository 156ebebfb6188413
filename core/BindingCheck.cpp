/*
 * Turns a by-name call into a component pointer, an operation and a fitted argument, or into the
 * first problem met on the way. resolveCall checks target, type, method and argument in that
 * order, since each step needs the result of the one before. checkCallAtLoad runs the same steps
 * and throws the problem as a SceneError.
 */
#include "core/BindingCheck.h"

#include "core/GameObject.h"

namespace core {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string describeArg(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return formatFloat(*f);
    if (auto* s = std::get_if<std::string>(&a)) return quoted(*s);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    return "no argument";
}

}  // namespace

std::variant<ResolvedCall, CallProblem> resolveCall(GameObject* target, const std::string& type,
                                                    const std::string& method, const OpArg& arg) {
    if (!target) return CallProblem{"target", "a scene object", "nothing"};
    const TypeInfo* info = Registry::instance().find(type);
    if (!info) return CallProblem{"type", "a known component type", quoted(type)};
    Component* component = nullptr;
    // The first live component of exactly this type wins; one of a derived type has its own type
    // and does not match.
    for (auto& c : target->components())
        if (c->alive() && c->typeInfo() == info) {
            component = c.get();
            break;
        }
    if (!component) return CallProblem{"type", "a component on " + quoted(target->path()), quoted(type)};
    // Looked up by name alone first, so an unknown name and an unsuitable argument are reported as
    // different problems.
    const OpInfo* named = info->op(method);
    if (!named) return CallProblem{"method", "an operation of " + type, quoted(method)};
    ResolvedCall call{component, nullptr, {}};
    call.op = info->overload(method, arg, call.arg);
    if (!call.op)
        return CallProblem{"arg", "what " + type + "." + method + " takes (" + argKindName(named->arg) + ")",
                           describeArg(arg)};
    return call;
}

void checkCallAtLoad(GameObject* target, const std::string& type, const std::string& method, const OpArg& arg,
                     const std::string& jsonPath) {
    auto resolved = resolveCall(target, type, method, arg);
    // For jsonPath "a.b" and key "method" the error points at "a.b.method".
    if (auto* problem = std::get_if<CallProblem>(&resolved))
        throw SceneError(jsonPath + "." + problem->key, problem->expected, problem->offending);
}

}  // namespace core
