/*
 * Finds component types by name or C++ type, runs their operations by name with loosely typed
 * arguments, and turns scene values and text into numbers, vectors and template references. A
 * by-name call looks the method up, lets overload() choose an operation and convert the argument,
 * then runs the stored function. Scene values of the wrong shape end in a thrown SceneError, while
 * text that does not parse gives false, so callers on the text side have to look at the result.
 */
#include "core/Registry.h"

#include <sstream>

namespace core {

// A local static is built at the first call, so registrations that run from static initialisers of
// other sources, in whatever order, find it ready.
Registry& Registry::instance() {
    static Registry r;
    return r;
}

bool Registry::insert(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        log::error("component type \"" + info->name + "\" is registered twice");
        return false;
    }
    // Done before the move below, which leaves info null. A type added under a second name keeps
    // both names, but this index then answers with the later one.
    byType_[info->cppType] = info.get();
    byName_[info->name] = std::move(info);
    return true;
}

const TypeInfo* Registry::find(const std::string& sceneName) const {
    auto it = byName_.find(sceneName);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index cppType) const {
    auto it = byType_.find(cppType);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(const TypeInfo& type) const {
    auto c = type.create();
    // The component keeps the address, so type has to be the registry's lasting entry, not a
    // temporary copy.
    c->type_ = &type;
    if (type.loopType) c->loopType_ = type.loopType;
    return c;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        case ArgKind::Bool: return "true or false";
    }
    return "?";
}

// Fits a given argument to what the operation takes, as an editor binding would.
static bool fitArg(ArgKind kind, const OpArg& given, OpArg& out) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&given)) return out = *i, true;
            if (auto* f = std::get_if<float>(&given); f && *f == static_cast<float>(static_cast<int>(*f)))
                return out = static_cast<int>(*f), true;
            if (auto* s = std::get_if<std::string>(&given)) return Registry::parseArg(kind, *s, out);
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&given)) return out = *f, true;
            // Above 2^24 not every int has its own float: 16777217 becomes 16777216.
            if (auto* i = std::get_if<int>(&given)) return out = static_cast<float>(*i), true;
            if (auto* s = std::get_if<std::string>(&given)) return Registry::parseArg(kind, *s, out);
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&given)) return out = *s, true;
            // A string operation called with no argument gets an empty string; numbers and
            // booleans are refused.
            if (std::holds_alternative<std::monostate>(given)) return out = std::string(), true;
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&given)) return out = *b, true;
            if (auto* s = std::get_if<std::string>(&given)) return Registry::parseArg(kind, *s, out);
            return false;
    }
    return false;
}

static ArgKind kindOf(const OpArg& a) {
    if (std::holds_alternative<int>(a)) return ArgKind::Int;
    if (std::holds_alternative<float>(a)) return ArgKind::Float;
    if (std::holds_alternative<std::string>(a)) return ArgKind::String;
    if (std::holds_alternative<bool>(a)) return ArgKind::Bool;
    return ArgKind::None;
}

const OpInfo* TypeInfo::overload(const std::string& n, const OpArg& given, OpArg& fitted) const {
    // An operation of exactly the given kind wins; otherwise the first that the
    // argument can be fitted to, as an editor binding would convert it.
    for (auto& o : ops)
        if (o.name == n && o.arg == kindOf(given) && fitArg(o.arg, given, fitted)) return &o;
    // Description order decides here. Given the string "3" with an int and a float version, the
    // one described first wins; a version without arguments takes anything, so described first it
    // would win over both.
    for (auto& o : ops)
        if (o.name == n && fitArg(o.arg, given, fitted)) return &o;
    return nullptr;
}

bool Registry::call(Component& target, const std::string& method, const OpArg& arg) {
    const TypeInfo* type = target.typeInfo();
    const OpInfo* named = type ? type->op(method) : nullptr;
    auto where = [&] { return " on \"" + target.gameObject().path() + "\""; };
    if (!named) {
        log::error(target.typeName() + where() + " has no operation \"" + method + "\"");
        return false;
    }
    OpArg fitted;
    const OpInfo* op = type->overload(method, arg, fitted);
    if (!op) {
        // An overloaded name reports the kind of its first version, even when there are others.
        log::error(target.typeName() + "." + method + where() + " takes " + argKindName(named->arg));
        return false;
    }
    // The stored function unpacks the variant by exact type, which is why it gets fitted and not
    // arg.
    op->call(target, fitted);
    return true;
}

// Writes out only on success. The whole text has to be used: stoi reads 12 from "12x" and sets n
// to 2, short of the size 3, so the text is refused. Text with no number, or one too large, makes
// stoi throw, and the catch turns that into false.
bool Registry::parseArg(ArgKind kind, const std::string& text, OpArg& out) {
    try {
        std::size_t n = 0;
        switch (kind) {
            case ArgKind::None: out = std::monostate{}; return true;
            case ArgKind::Int: {
                int v = std::stoi(text, &n);
                if (n != text.size()) return false;
                out = v;
                return true;
            }
            case ArgKind::Float: {
                float v = std::stof(text, &n);
                if (n != text.size()) return false;
                out = v;
                return true;
            }
            case ArgKind::String: out = text; return true;
            case ArgKind::Bool:
                if (text == "true" || text == "True") return out = true, true;
                if (text == "false" || text == "False") return out = false, true;
                return false;
        }
    } catch (...) {
    }
    return false;
}

void throwFieldError(const std::string& jsonPath, const std::string& expected, const SceneValue& got) {
    throw SceneError(jsonPath, expected, got.describe());
}

// out needs room for n floats. Elements past the array's end are left alone, which is how a colour
// without alpha keeps the caller's 1. A non-number partway throws after earlier elements were
// written.
void readFloats(const SceneValue& j, float* out, int n, int minCount, const std::string& path, const char* expected) {
    if (!j.isArray() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > n)
        throwFieldError(path, expected, j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].isNumber()) throwFieldError(path, expected, j);
        out[i] = static_cast<float>(j[i].asDouble());
    }
}

// Takes exactly n parts, with n at most 4, the size of tmp. Values reach out only at the end, so a
// failed try leaves it as it was; the colour codec counts on that when it tries four and then
// three.
bool parseFloats(const std::string& s, float* out, int n) {
    std::stringstream in(s);
    std::string part;
    int i = 0;
    float tmp[4];
    while (std::getline(in, part, ',')) {
        if (i >= n) return false;
        try {
            std::size_t used = 0;
            tmp[i] = std::stof(part, &used);
            if (used != part.size()) return false;
        } catch (...) {
            return false;
        }
        ++i;
    }
    if (i != n) return false;
    for (int k = 0; k < n; ++k) out[k] = tmp[k];
    return true;
}

FieldValue floatsValue(const float* v, int n) {
    FieldValue f;
    f.kind = FieldValue::Kind::Vector;
    for (int i = 0; i < n; ++i) {
        f.vector.push_back(v[i]);
        f.text += (i ? "," : "") + formatFloat(v[i]);
    }
    return f;
}

GameObject* mapCloned(const GameObject* original, const CloneMap& map) { return map.find(original); }

FieldValue referenceValue(const GameObject* target) {
    FieldValue f;
    f.kind = FieldValue::Kind::Reference;
    f.text = target ? target->path() : "null";
    return f;
}

int referenceIndex(const SceneValue& j) {
    if (j.isObject() && j.has("index") && j["index"].isInteger()) return static_cast<int>(j["index"].asInt64());
    return 0;
}

void FieldCodec<TemplateRef>::read(const SceneValue& j, TemplateRef& out, FieldReader& r, const std::string& path) {
    if (j.isNull()) return void(out = {});
    // Exactly one key is allowed, so a stray extra key is an error and is not ignored. The
    // template is asked for right away, unlike an object reference, which waits for the whole
    // scene.
    if (!j.isObject() || j.size() != 1 || !j.has("template") || !j["template"].isString())
        throwFieldError(path, "{\"template\": FILE}", j);
    out.file = j["template"].asString();
    out.prototype = r.loadTemplate(out.file, path + ".template");
}

FieldValue FieldCodec<TemplateRef>::value(const TemplateRef& v) {
    FieldValue f;
    f.kind = FieldValue::Kind::String;
    f.text = v.file;
    return f;
}

}  // namespace core
