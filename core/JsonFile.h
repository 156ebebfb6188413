#pragma once
// Every JSON file the game reads (scenes, templates, asset files, the scene
// list, remote configuration) comes through here, with limits that keep a
// hostile or broken file from exhausting the stack or memory: a nesting limit
// enforced while parsing, before anything recurses over the value, and a size
// limit checked before reading.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace core {

inline constexpr std::size_t kMaxJsonDepth = 128;
inline constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

// False with `why` ("SOURCE: JSON PATH: reason", with the line and column of
// a syntax error) when the text is not JSON, nests deeper than kMaxJsonDepth,
// gives a key twice in one object or holds a number beyond a float's range.
bool parseJsonText(std::string_view text, const std::string& source, nlohmann::json& out, std::string& why);

// The same for a file; also refuses a folder, a missing file and one larger
// than kMaxJsonFileBytes.
bool loadJsonFile(const std::string& file, nlohmann::json& out, std::string& why);

// A short excerpt of a value for error messages: never more than about 80
// characters, however large the value.
std::string describeJson(const nlohmann::json& j);

}  // namespace core
