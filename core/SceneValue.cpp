/*
 * Forwards each question and conversion to the nlohmann::json value behind j_, so field codecs can
 * read scene data without seeing the parser.
 */
#include "core/SceneValue.h"

#include <nlohmann/json.hpp>

#include "core/JsonFile.h"

namespace core {

bool SceneValue::isNull() const { return j_->is_null(); }
bool SceneValue::isBool() const { return j_->is_boolean(); }
bool SceneValue::isNumber() const { return j_->is_number(); }
bool SceneValue::isInteger() const { return j_->is_number_integer(); }
bool SceneValue::isUnsigned() const { return j_->is_number_unsigned(); }
bool SceneValue::isString() const { return j_->is_string(); }
bool SceneValue::isArray() const { return j_->is_array(); }
bool SceneValue::isObject() const { return j_->is_object(); }

bool SceneValue::asBool() const { return j_->get<bool>(); }
// nlohmann converts between number kinds without complaint, so 2.7 would read as 2; isInteger has
// to be asked first.
std::int64_t SceneValue::asInt64() const { return j_->get<std::int64_t>(); }
std::uint64_t SceneValue::asUint64() const { return j_->get<std::uint64_t>(); }
double SceneValue::asDouble() const { return j_->get<double>(); }
std::string SceneValue::asString() const { return j_->get<std::string>(); }

std::size_t SceneValue::size() const { return j_->size(); }
// No bounds check here: index must be below size(). The lookup by key goes through at, which
// throws when the key is missing.
SceneValue SceneValue::operator[](std::size_t index) const { return SceneValue((*j_)[index]); }
bool SceneValue::has(const std::string& key) const { return j_->contains(key); }
SceneValue SceneValue::operator[](const std::string& key) const { return SceneValue(j_->at(key)); }

std::vector<std::pair<std::string, SceneValue>> SceneValue::members() const {
    // Pairs come in the json object's sorted key order.
    std::vector<std::pair<std::string, SceneValue>> out;
    for (auto& [key, val] : j_->items()) out.emplace_back(key, SceneValue(val));
    return out;
}

std::string SceneValue::describe() const { return describeJson(*j_); }

}  // namespace core
