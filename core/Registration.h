#pragma once
// What a component source needs to register its type: the type and record
// builders, SNACKBOX_REGISTER, the registry's lookups by name and the field
// codecs of the engine's own types. Only the describe() parts of sources
// include it, never a header, so game headers and the code that merely uses
// a component stay clear of scene-data plumbing.
#include "core/Registry.h"
#include "core/UIButton.h"

namespace core {

// A binding's argument as scene data writes it: nothing, a number, a string
// or a boolean. It is fitted to the operation's argument kind at call time.
template <>
struct FieldCodec<OpArg> {
    static void read(const SceneValue& j, OpArg& out, FieldReader&, const std::string& path);
    static void copy(const OpArg& s, OpArg& d, const CloneMap&) { d = s; }
    static FieldValue value(const OpArg& v);
};

// A binding is checked against its target once the scene is built: an
// unknown type or operation, or an argument the operation cannot take, is a
// load error.
template <>
struct FieldCodec<ButtonBinding> : RecordCodec<ButtonBinding> {
    static void read(const SceneValue& j, ButtonBinding& out, FieldReader& r, const std::string& path);
};

}  // namespace core
