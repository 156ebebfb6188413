#pragma once
// One value of scene data (a field, an element, a record), as the field
// codecs read it. It only points into the parsed file, so it is cheap to copy
// and must not outlive the file being built. Keeping the parser's own type out
// of this header keeps it out of every component that describes its fields.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {

class SceneValue {
public:
    explicit SceneValue(const nlohmann::json& j) : j_(&j) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;   // a whole number as written, signed or not
    bool isUnsigned() const;  // a whole number written without a sign, of any size
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Each only for a value of that kind.
    bool asBool() const;
    std::int64_t asInt64() const;
    std::uint64_t asUint64() const;
    double asDouble() const;
    std::string asString() const;

    // Elements of an array, members of an object.
    std::size_t size() const;
    SceneValue operator[](std::size_t index) const;
    bool has(const std::string& key) const;
    SceneValue operator[](const std::string& key) const;              // a member that exists
    std::vector<std::pair<std::string, SceneValue>> members() const;  // in the file's key order

    // A short excerpt for error lines.
    std::string describe() const;
    const nlohmann::json& json() const { return *j_; }

private:
    const nlohmann::json* j_;
};

}  // namespace core
