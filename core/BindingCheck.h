#pragma once
// By-name calls stored in scene data (a button's bindings): a target object, a
// component type on it, one of that type's operations and an argument. They
// are resolved when the scene loads, so a dead one is a load error, and again
// when they run, since the scene may have changed meanwhile.
#include <string>
#include <variant>

#include "core/Registry.h"

namespace core {

// What a stored call reaches: the component, the operation overload that
// takes the argument, and the argument fitted to it.
struct ResolvedCall {
    Component* component = nullptr;
    const OpInfo* op = nullptr;
    OpArg arg;
};

// Why a stored call does not resolve: the record key at fault ("target",
// "type", "method" or "arg"), what was expected there and what was found.
struct CallProblem {
    std::string key;
    std::string expected;
    std::string offending;
};

std::variant<ResolvedCall, CallProblem> resolveCall(GameObject* target, const std::string& type,
                                                    const std::string& method, const OpArg& arg);

// The same check as a load error at `jsonPath` (the record's own path).
void checkCallAtLoad(GameObject* target, const std::string& type, const std::string& method, const OpArg& arg,
                     const std::string& jsonPath);

}  // namespace core
