/*
 * Turns pointers to members and methods into stored functions that take a plain Component&, so
 * code that knows only names can read, copy, compare, set or call. SNACKBOX_REGISTER runs
 * Registry::add during static initialisation; add has the type's describe() fill a TypeInfo
 * through a TypeBuilder, which picks a FieldCodec by each member's C++ type. Scene loading then
 * goes through a field's read, cloning through copy, scenario checks through value and text writes
 * through parse. References are the exception to reading at once: their codec leaves a closure
 * holding the field's address, which has to stay valid until the reader resolves it.
 */
#pragma once
// The component registry: every component type's scene name, editor fields and
// public operations. Scene files, delayed calls, tween callbacks, UI bindings
// and scenarios all reach components through it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/Assets.h"
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Log.h"
#include "core/NumberText.h"
#include "core/SceneValue.h"
#include "core/Template.h"

namespace core {

// A scene-data error: what was expected and the offending name or value. The
// builder adds the file and the JSON path.
struct SceneError : std::runtime_error {
    // The base is initialised before the members, so the message is put together while the three
    // strings are still whole; the moves come after.
    SceneError(std::string jsonPath_, std::string expected_, std::string offending_)
        : std::runtime_error(jsonPath_ + ": expected " + expected_ + ", got " + offending_),
          jsonPath(std::move(jsonPath_)),
          expected(std::move(expected_)),
          offending(std::move(offending_)) {}
    std::string jsonPath, expected, offending;
};

// A new kind needs a case in argKindName, fitArg and parseArg, a test in kindOf, and an op()
// overload in TypeBuilder that unpacks it.
enum class ArgKind { None, Int, Float, String, Bool };
// "an integer", "true or false"...: for error lines.
const char* argKindName(ArgKind k);

// A field's value as scenarios compare it.
struct FieldValue {
    // Says which member below carries the value. Other is what a record gives: nothing but a
    // placeholder text.
    enum class Kind { Number, Bool, String, Vector, List, Reference, Other } kind = Kind::Other;
    // Also filled for an enumeration, with its underlying value, and for a list, with its length.
    double number = 0;
    bool boolean = false;
    std::string text;  // string value, or a readable form of any value
    std::vector<double> vector;
    // Elements in a list; other kinds leave it 0.
    std::size_t count = 0;
};

// Reads field values out of scene data; references are resolved later, when
// the whole scene (or template) exists.
class FieldReader {
public:
    using Resolver = std::function<void(GameObject* target, const std::string& path)>;
    virtual ~FieldReader() = default;
    // The codec's closure uses target without a null check, so an implementation has to report a
    // reference it cannot find itself and call resolve only with a real object.
    virtual void deferReference(const SceneValue& refValue, const std::string& jsonPath, Resolver resolve) = 0;
    // Runs `check` once the whole file is built and its references resolved;
    // it throws SceneError to refuse the file. By-name calls stored in data
    // are checked this way, against the objects they name.
    virtual void checkWhenResolved(std::function<void()> check) = 0;
    virtual std::shared_ptr<GameObject> loadTemplate(const std::string& file, const std::string& jsonPath) = 0;
    virtual const AssetLibrary& assets() const = 0;
};

[[noreturn]] void throwFieldError(const std::string& jsonPath, const std::string& expected, const SceneValue& got);

// Declared but not defined, so a field whose type has no codec fails to compile. A codec supplies
// read, copy and value, and parse if the type can be written as text. The second parameter exists
// for specialisations that choose by a trait instead of by one type.
template <class T, class = void>
struct FieldCodec;

// ---- codecs -------------------------------------------------------------

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* expected = std::is_integral_v<T> ? "an integer" : "a number";
    static void read(const SceneValue& j, T& out, FieldReader&, const std::string& path) {
        // An integer field refuses 2.5, while a floating-point field also takes whole numbers.
        if (!j.isNumber() || (std::is_integral_v<T> && !j.isInteger())) throwFieldError(path, expected, j);
        if (!fits(j))
            throwFieldError(
                path, std::is_integral_v<T> ? "an integer that fits the field" : "a number that fits the field", j);
        // Unsigned values take their own route, since one above the int64 maximum could not pass
        // through asInt64.
        if constexpr (std::is_integral_v<T>)
            out = j.isUnsigned() ? static_cast<T>(j.asUint64()) : static_cast<T>(j.asInt64());
        else
            out = static_cast<T>(j.asDouble());
    }
    // The library narrows silently: 99999999999 would become another number.
    static bool fits(const SceneValue& j) {
        // For an int field the maximum is 2147483647, so 99999999999 is refused here, before the
        // cast in read.
        if constexpr (std::is_integral_v<T>) {
            if (j.isUnsigned()) return j.asUint64() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            auto v = j.asInt64();
            // The test for v < 0 has to come before the unsigned comparison: a negative value cast
            // to uint64 turns huge, so -5 would be refused although an int field holds it. For an
            // unsigned field lowest() is 0, which already stops -5.
            return v >= static_cast<std::int64_t>(std::numeric_limits<T>::lowest()) &&
                   (v < 0 ||
                    static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        } else {
            // Only the range matters here, not precision: 0.1 passes for a float field although
            // the float is merely close to it.
            double v = j.asDouble();
            return std::isfinite(static_cast<T>(v));
        }
    }
    static void copy(const T& s, T& d, const CloneMap&) { d = s; }
    // The text of an integer is exact, but number is a double, so beyond 2^53 neighbouring
    // integers can compare equal there.
    static FieldValue value(const T& v) {
        FieldValue f;
        f.kind = FieldValue::Kind::Number;
        f.number = static_cast<double>(v);
        f.text = std::is_integral_v<T> ? std::to_string(v) : formatDouble(static_cast<double>(v));
        return f;
    }
    // Within the field's range: converting a number outside it is undefined.
    static bool parse(const std::string& s, T& out) {
        std::string why;
        // The bounds go in as doubles, which is not exact for wide types. The int64 maximum, 2^63
        // - 1, rounds up to 2^63, so that bound alone would not keep out 9223372036854775808; the
        // comparison with 2^63 further down does. The explanation in why is dropped, as callers
        // get just true or false.
        auto d = parseRealNumber(s, static_cast<double>(std::numeric_limits<T>::lowest()),
                                 static_cast<double>(std::numeric_limits<T>::max()), why);
        if (!d) return false;
        // The top of an integer range may round up as a double: 2^digits is exact.
        if (std::is_integral_v<T> && !(*d < std::ldexp(1.0, std::numeric_limits<T>::digits))) return false;
        out = static_cast<T>(*d);
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    // Numbers do not stand in for booleans, so 0 and 1 are errors.
    static void read(const SceneValue& j, bool& out, FieldReader&, const std::string& path) {
        if (!j.isBool()) throwFieldError(path, "true or false", j);
        out = j.asBool();
    }
    static void copy(const bool& s, bool& d, const CloneMap&) { d = s; }
    static FieldValue value(bool v) {
        FieldValue f;
        f.kind = FieldValue::Kind::Bool;
        f.boolean = v;
        f.text = v ? "true" : "false";
        return f;
    }
    // Accepts two spellings of each value; others, such as "TRUE" or "1", return false and leave
    // out unchanged. The comma in each return assigns first and then yields true.
    static bool parse(const std::string& s, bool& out) {
        if (s == "true" || s == "True") return out = true, true;
        if (s == "false" || s == "False") return out = false, true;
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const SceneValue& j, std::string& out, FieldReader&, const std::string& path) {
        if (!j.isString()) throwFieldError(path, "a string", j);
        out = j.asString();
    }
    static void copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
    static FieldValue value(const std::string& v) {
        FieldValue f;
        f.kind = FieldValue::Kind::String;
        f.text = v;
        return f;
    }
    static bool parse(const std::string& s, std::string& out) { return out = s, true; }
};

// Vectors and colours: [x, y(, z(, w))].
void readFloats(const SceneValue& j, float* out, int n, int minCount, const std::string& path, const char* expected);
bool parseFloats(const std::string& s, float* out, int n);
FieldValue floatsValue(const float* v, int n);

// Hands &v[0] on as an array of N floats, so V has to store its components next to one another, in
// order. MinN below N would make trailing components optional when read from scene data, but parse
// still wants all N.
template <class V, int N, int MinN>
struct FloatsCodec {
    static void read(const SceneValue& j, V& out, FieldReader&, const std::string& path) {
        readFloats(j, &out[0], N, MinN, path, N == 2 ? "[x, y]" : (N == 3 ? "[x, y, z]" : "[x, y, z, w]"));
    }
    static void copy(const V& s, V& d, const CloneMap&) { d = s; }
    static FieldValue value(const V& v) { return floatsValue(&v[0], N); }
    static bool parse(const std::string& s, V& out) { return parseFloats(s, &out[0], N); }
};
template <>
struct FieldCodec<Vec2> : FloatsCodec<Vec2, 2, 2> {};
template <>
struct FieldCodec<Vec3> : FloatsCodec<Vec3, 3, 3> {};
template <>
struct FieldCodec<Vec4> : FloatsCodec<Vec4, 4, 4> {};
template <>
struct FieldCodec<Color> {
    static void read(const SceneValue& j, Color& out, FieldReader&, const std::string& path) {
        // Alpha starts at 1 and readFloats leaves it alone when three numbers are given, so [1, 0,
        // 0] becomes 1, 0, 0, 1.
        float v[4] = {1, 1, 1, 1};
        readFloats(j, v, 4, 3, path, "a colour [r, g, b(, a)]");
        out = {v[0], v[1], v[2], v[3]};
    }
    static void copy(const Color& s, Color& d, const CloneMap&) { d = s; }
    static FieldValue value(const Color& c) {
        float v[4] = {c.r, c.g, c.b, c.a};
        return floatsValue(v, 4);
    }
    static bool parse(const std::string& s, Color& out) {
        float v[4] = {1, 1, 1, 1};
        // Four parts are tried first, then three. The failed first try does not touch v, so
        // "1,0,0" keeps the alpha of 1 set above.
        if (!parseFloats(s, v, 4) && !parseFloats(s, v, 3)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// Enumerations register their names with SNACKBOX_ENUM.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Lists the names after "one of", parted by spaces: entries A and B give "one of A B". It is
    // built only when read is about to throw.
    static std::string expectedNames() {
        std::string s = "one of";
        for (auto& [v, n] : EnumNames<E>::entries) s += std::string(" ") + n;
        return s;
    }
    // Names match exactly, case included, and out is unchanged when none does.
    static bool parse(const std::string& s, E& out) {
        for (auto& [v, n] : EnumNames<E>::entries)
            if (s == n) return out = v, true;
        return false;
    }
    static void read(const SceneValue& j, E& out, FieldReader&, const std::string& path) {
        if (!j.isString() || !parse(j.asString(), out)) throwFieldError(path, expectedNames(), j);
    }
    static void copy(const E& s, E& d, const CloneMap&) { d = s; }
    // The loop does not stop at a match, so a value registered under two names shows the last one,
    // though parse takes both. A value with no name leaves the text empty, and number still tells
    // it apart.
    static FieldValue value(E v) {
        FieldValue f;
        f.kind = FieldValue::Kind::String;
        for (auto& [e, n] : EnumNames<E>::entries)
            if (e == v) f.text = n;
        f.number = static_cast<double>(v);
        return f;
    }
};

// References to scene objects, their transforms and their components.
GameObject* mapCloned(const GameObject* original, const CloneMap& map);
FieldValue referenceValue(const GameObject* target);
// Counts only living components that are a C or derive from it; seen goes up only after both tests
// pass. With a living C, a destroyed C and another living C, index 1 gives the third. Null when
// there are too few.
template <class C>
C* nthComponent(GameObject& obj, int index) {
    int seen = 0;
    for (auto& c : obj.components())
        if (auto* t = dynamic_cast<C*>(c.get()); t && c->alive() && seen++ == index) return t;
    return nullptr;
}
// Gives the position that remap looks up on a clone: how many components of type C, or derived
// from it, stand ahead of c. For components X, Y, Y with c the last and C being Y, the result is
// 1.
template <class C>
int componentIndex(const C* c) {
    int seen = 0;
    for (auto& o : c->gameObject().components()) {
        if (o.get() == c) return seen;
        if (dynamic_cast<const C*>(o.get())) ++seen;
    }
    return 0;
}

// Uses the same tests as nthComponent, so the number in an error line agrees with the indexes that
// can be picked.
template <class C>
int componentCount(GameObject& obj) {
    int n = 0;
    for (auto& c : obj.components())
        if (dynamic_cast<C*>(c.get()) && c->alive()) ++n;
    return n;
}

// What the Ref codec needs to know about the type referred to: how to pick it from an object,
// which object owns it, and how to find its counterpart on a clone. Objects and transforms
// specialise it, since neither is looked up among the components.
template <class T>
struct RefTraits {  // a component type
    static constexpr const char* what = "component";
    static T* pick(GameObject& obj, int index) { return nthComponent<T>(obj, index); }
    static int count(GameObject& obj) { return componentCount<T>(obj); }
    static GameObject* owner(const T* t) { return &t->gameObject(); }
    // Goes by position, so it relies on the clone holding its components in the same order as the
    // original.
    static T* remap(const T* t, GameObject& clone) { return nthComponent<T>(clone, componentIndex(t)); }
};
template <>
struct RefTraits<GameObject> {
    static constexpr const char* what = "scene object";
    // An index picks nothing on a plain object reference, but one past the
    // object's components is a mistake in the file, not something to ignore.
    static GameObject* pick(GameObject& obj, int index) { return index < std::max(1, count(obj)) ? &obj : nullptr; }
    static int count(GameObject& obj) { return componentCount<Component>(obj); }
    static GameObject* owner(const GameObject* g) { return const_cast<GameObject*>(g); }
    static GameObject* remap(const GameObject*, GameObject& clone) { return &clone; }
};
template <>
struct RefTraits<Transform> {
    static constexpr const char* what = "transform";
    // Index 0 is valid even on an object without components, because of the max with 1. With two
    // living components, 0 and 1 give the transform and 2 gives null, which the Ref codec reports
    // as an index error.
    static Transform* pick(GameObject& obj, int index) {
        return index < std::max(1, count(obj)) ? &obj.transform() : nullptr;
    }
    static int count(GameObject& obj) { return componentCount<Component>(obj); }
    static GameObject* owner(const Transform* t) { return &t->gameObject(); }
    static Transform* remap(const Transform*, GameObject& clone) { return &clone.transform(); }
};

int referenceIndex(const SceneValue& j);

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const SceneValue& j, Ref<T>& out, FieldReader& r, const std::string& path) {
        // Cleared first, so the field is empty and not stale until the reference is resolved, and
        // stays empty for a null.
        out = nullptr;
        if (j.isNull()) return;
        int index = referenceIndex(j);
        // Runs after read has returned, so index and path are captured by value. out is captured
        // by reference: the field must not move or be destroyed before then.
        r.deferReference(j, path, [&out, index, path](GameObject* target, const std::string& refPath) {
            T* picked = RefTraits<T>::pick(*target, index);
            // A failed pick with an index above 0 is blamed on the index, with the number of
            // matches in the message. With index 0 the object has nothing of that type, so the
            // error names the object instead.
            if (!picked && index > 0)
                throw SceneError(path + ".index",
                                 "an index below the " + std::to_string(RefTraits<T>::count(*target)) +
                                     " components of the field's type on \"" + refPath + "\"",
                                 std::to_string(index));
            if (!picked)
                throw SceneError(path, std::string("a ") + RefTraits<T>::what + " of the field's type on the object",
                                 "\"" + refPath + "\" (index " + std::to_string(index) + ")");
            out = picked;
        });
    }
    // A reference to an object that was cloned along moves to its clone, and one to an object
    // outside the cloned set keeps its target. Empty and dead references are copied as empty.
    static void copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
        T* t = s.getOrNull();
        if (!t) return void(d = nullptr);
        GameObject* clone = mapCloned(RefTraits<T>::owner(t), map);
        d = clone ? RefTraits<T>::remap(t, *clone) : t;
    }
    static FieldValue value(const Ref<T>& v) {
        T* t = v.getOrNull();
        return referenceValue(t ? RefTraits<T>::owner(t) : nullptr);
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(const SceneValue& j, TemplateRef& out, FieldReader& r, const std::string& path);
    static void copy(const TemplateRef& s, TemplateRef& d, const CloneMap&) { d = s; }
    static FieldValue value(const TemplateRef& v);
};

// Applies only to pointers whose pointee has an AssetKind name. const is stripped first, so
// shared_ptr<const A> and shared_ptr<A> look up the same kind.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetKind<std::remove_const_t<A>>::name)>> {
    using Plain = std::remove_const_t<A>;
    static void read(const SceneValue& j, std::shared_ptr<A>& out, FieldReader& r, const std::string& path) {
        if (j.isNull()) return void(out = nullptr);
        if (!j.isObject() || j.size() != 1 || !j.has("asset") || !j["asset"].isString())
            throwFieldError(path, std::string("{\"asset\": NAME} naming a ") + AssetKind<Plain>::name, j);
        auto name = j["asset"].asString();
        // Looked up at once and not deferred: assets come from the library, not from the scene
        // being built.
        out = r.assets().template find<Plain>(name);
        if (!out)
            throw SceneError(path + ".asset", std::string("a known ") + AssetKind<Plain>::name, "\"" + name + "\"");
    }
    // Original and clone share the one asset.
    static void copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneMap&) { d = s; }
    static FieldValue value(const std::shared_ptr<A>& v) {
        FieldValue f;
        f.kind = FieldValue::Kind::String;
        f.text = v ? v->name : "null";
        return f;
    }
};

// Plain records (a struct with `static void describe(RecordBuilder<R>&)`).
template <class R>
struct RecordField {
    // Like FieldInfo but typed on the record and without parse, so a record field cannot be set
    // from text.
    std::string name;
    std::function<void(const SceneValue&, R&, FieldReader&, const std::string&)> read;
    std::function<void(const R&, R&, const CloneMap&)> copy;
    std::function<FieldValue(const R&)> value;
};

template <class R>
class RecordBuilder {
public:
    // The codec is chosen here, at compile time, from the member's type. The lambdas hold only the
    // member pointer and get the record with each call, so one list serves every instance of R.
    template <class F>
    RecordBuilder& field(const char* name, F R::*member) {
        fields.push_back(
            {name,
             [member](const SceneValue& j, R& r, FieldReader& rd, const std::string& p) {
                 FieldCodec<F>::read(j, r.*member, rd, p);
             },
             [member](const R& s, R& d, const CloneMap& m) { FieldCodec<F>::copy(s.*member, d.*member, m); },
             [member](const R& r) { return FieldCodec<F>::value(r.*member); }});
        return *this;
    }
    std::vector<RecordField<R>> fields;
};

template <class R>
const std::vector<RecordField<R>>& recordFields() {
    // describe() runs once for each record type, at first use, and later calls share the list.
    static const std::vector<RecordField<R>> fields = [] {
        RecordBuilder<R> b;
        R::describe(b);
        return b.fields;
    }();
    return fields;
}

template <class R>
struct RecordCodec {
    static void read(const SceneValue& j, R& out, FieldReader& r, const std::string& path) {
        if (!j.isObject()) throwFieldError(path, "an object (record)", j);
        // Goes through the keys in the data, not the record's fields, so a key left out keeps
        // whatever the member already held, normally its default. An unknown key is an error,
        // which catches misspellings.
        for (auto& [key, val] : j.members()) {
            bool known = false;
            for (auto& f : recordFields<R>())
                if (f.name == key) {
                    f.read(val, out, r, path + "." + key);
                    known = true;
                }
            if (!known) throw SceneError(path + "." + key, "a field of the record", "\"" + key + "\"");
        }
    }
    // Copies only described fields; a member left out of describe() keeps the destination's own
    // value.
    static void copy(const R& s, R& d, const CloneMap& m) {
        for (auto& f : recordFields<R>()) f.copy(s, d, m);
    }
    // The kind stays Other and the contents are not shown, so two different records give the same
    // value.
    static FieldValue value(const R&) {
        FieldValue f;
        f.text = "{record}";
        return f;
    }
};
// A record type may specialise FieldCodec on top of RecordCodec to check what it read.
template <class R>
struct FieldCodec<R, std::void_t<decltype(R::describe(std::declval<RecordBuilder<R>&>()))>> : RecordCodec<R> {};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void read(const SceneValue& j, std::vector<E>& out, FieldReader& r, const std::string& path) {
        if (!j.isArray()) throwFieldError(path, "an array", j);
        // Clearing before the resize gives fresh elements. A resize alone would keep old ones, and
        // a record element would then hold on to old values for keys its data leaves out.
        out.clear();
        out.resize(j.size());  // stable addresses for deferred references
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<E>::read(j[i], out[i], r, path + "[" + std::to_string(i) + "]");
    }
    // Elements go through their codec instead of a plain vector assignment, so references inside
    // them are moved to the clones.
    static void copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& m) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<E>::copy(s[i], d[i], m);
    }
    // Describes the length only; elements are not compared.
    static FieldValue value(const std::vector<E>& v) {
        FieldValue f;
        f.kind = FieldValue::Kind::List;
        f.count = v.size();
        f.number = static_cast<double>(v.size());
        f.text = "[" + std::to_string(v.size()) + " elements]";
        return f;
    }
};

// True when the codec of T has a parse that takes a string and a T&. References, assets,
// templates, records and lists have none, so the builder leaves their text setter empty.
template <class T, class = void>
struct HasParse : std::false_type {};
template <class T>
struct HasParse<T, std::void_t<decltype(FieldCodec<T>::parse(std::declval<const std::string&>(), std::declval<T&>()))>>
    : std::true_type {};

// ---- type descriptions ----------------------------------------------------

struct FieldInfo {
    // The functions below cast the Component& to the registered type without a check, so they may
    // be given only components of that type. parse is empty for a type without a text form, and
    // calling an empty std::function throws, so test it first.
    std::string name;
    std::function<void(Component&, const SceneValue&, FieldReader&, const std::string&)> read;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    std::function<FieldValue(const Component&)> value;
    // Writes a value given as text (scenario `set`); false when it does not parse.
    std::function<bool(Component&, const std::string&)> parse;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Expects an argument already holding the kind in arg, as overload() prepares it; otherwise
    // std::get throws.
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    // A type_index has no default constructor, so void holds the place until add() sets the real
    // type.
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    const Component::LoopType* loopType = nullptr;  // null: not known, every hook
    // Its whole state is its fields (and what the engine resets), so a
    // destroyed instance can be filled in again instead of made anew.
    bool recyclable = false;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Fields read from scene data before the type's own (e.g. a base class's).
    const FieldInfo* field(const std::string& n) const;
    // The first operation of that name.
    const OpInfo* op(const std::string& n) const;
    // Operations may share a name with different arguments: the one that
    // takes `given` (converted into `fitted`), or null.
    const OpInfo* overload(const std::string& n, const OpArg& given, OpArg& fitted) const;
};

// Used while describe() runs: it keeps a reference to the TypeInfo being filled and has no state
// of its own.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owner is deduced apart from T because a pointer to an inherited member has the base class's
    // type. That lets a component describe its base's fields.
    template <class F, class Owner>
    TypeBuilder& field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const SceneValue& j, FieldReader& r, const std::string& p) {
            FieldCodec<F>::read(j, static_cast<T&>(c).*member, r, p);
        };
        f.copy = [member](const Component& s, Component& d, const CloneMap& m) {
            FieldCodec<F>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
        };
        f.value = [member](const Component& c) { return FieldCodec<F>::value(static_cast<const T&>(c).*member); };
        // Decided at compile time, since naming a parse that the codec lacks would not compile.
        if constexpr (HasParse<F>::value)
            f.parse = [member](Component& c, const std::string& s) {
                return FieldCodec<F>::parse(s, static_cast<T&>(c).*member);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through accessors (engine components).
    template <class F>
    TypeBuilder& property(const char* name, F (T::*getter)() const, void (T::*setter)(F)) {
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](Component& c, const SceneValue& j, FieldReader& r, const std::string& p) {
            auto& t = static_cast<T&>(c);
            // Starts from the present value, then hands the setter the result in one call. v lives
            // only inside this function, so F has to be a type whose codec finishes within read; a
            // deferred reference would be written after v is gone.
            F v = (t.*getter)();
            FieldCodec<F>::read(j, v, r, p);
            (t.*setter)(v);
        };
        // The clone map is not used: the value passes from getter to setter unchanged, so a
        // property does not follow cloned objects.
        f.copy = [getter, setter](const Component& s, Component& d, const CloneMap&) {
            (static_cast<T&>(d).*setter)((static_cast<const T&>(s).*getter)());
        };
        f.value = [getter](const Component& c) { return FieldCodec<F>::value((static_cast<const T&>(c).*getter)()); };
        if constexpr (HasParse<F>::value)
            f.parse = [getter, setter](Component& c, const std::string& s) {
                auto& t = static_cast<T&>(c);
                F v = (t.*getter)();
                // Text that does not parse returns before the setter runs, leaving the component
                // as it was.
                if (!FieldCodec<F>::parse(s, v)) return false;
                (t.*setter)(v);
                return true;
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Declares that the type keeps no state beyond its fields, so clones of
    // templates made only of such types are reused once destroyed.
    TypeBuilder& recyclable() {
        info_.recyclable = true;
        return *this;
    }

    // These overloads derive the argument kind from the method's signature. As with fields, Owner
    // may be a base class of T.
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)()) {
        return addOp(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)(int)) {
        return addOp(name, ArgKind::Int,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)(float)) {
        return addOp(name, ArgKind::Float,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)(bool)) {
        return addOp(name, ArgKind::Bool,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    // Needed beside the const reference form because the two method pointers are different types.
    // The method gets its own copy of the string.
    template <class Owner>
    TypeBuilder& op(const char* name, void (Owner::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }

private:
    // Appends without looking for duplicates: one name may stand for several versions, and their
    // order here is the order in which overload() tries them.
    TypeBuilder& addOp(const char* name, ArgKind k, std::function<void(Component&, const OpArg&)> f) {
        info_.ops.push_back({name, k, std::move(f)});
        return *this;
    }
    TypeInfo& info_;
};

class Registry {
public:
    static Registry& instance();

    // T needs a default constructor and a static describe(). The description is complete before
    // insert() sees it, and if the name is already taken the new TypeInfo is dropped and the
    // result is false.
    template <class T>
    bool add(const std::string& sceneName) {
        auto info = std::make_unique<TypeInfo>();
        info->name = sceneName;
        info->cppType = typeid(T);
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->loopType = Component::loopTypeOf<T>();
        TypeBuilder<T> builder(*info);
        T::describe(builder);
        return insert(std::move(info));
    }

    const TypeInfo* find(const std::string& sceneName) const;
    const TypeInfo* find(std::type_index cppType) const;
    std::unique_ptr<Component> create(const TypeInfo& type) const;
    std::vector<const TypeInfo*> all() const;

    // Calls an operation by name; an unknown name or a wrong argument is one
    // error line naming the target's object. Returns whether the call was
    // made. A throw inside the call is left to the caller's hook guard.
    static bool call(Component& target, const std::string& method, const OpArg& arg = {});
    // Converts text to the operation's argument kind.
    static bool parseArg(ArgKind kind, const std::string& text, OpArg& out);

private:
    bool insert(std::unique_ptr<TypeInfo> info);
    // Owns the descriptions. Each sits in its own allocation, so pointers to it survive later
    // registrations.
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    // Points into the entries owned by byName_.
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace core

// Two steps are needed because an argument next to ## is pasted unexpanded. The outer macro lets
// __COUNTER__ become a number first, giving snackboxRegistered_0 and so on, so one source can
// register several types without a name clash.
#define SNACKBOX_CAT2(a, b) a##b
#define SNACKBOX_CAT(a, b) SNACKBOX_CAT2(a, b)
// In a component's .cpp: registers the type under its dotted scene name; the
// class provides `static void describe(core::TypeBuilder<Type>&)`.
#define SNACKBOX_REGISTER(Type, SceneName)                                              \
    [[maybe_unused]] static const bool SNACKBOX_CAT(snackboxRegistered_, __COUNTER__) = \
        ::core::Registry::instance().add<Type>(SceneName)
