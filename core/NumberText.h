#pragma once
// Numbers typed by a person: command-line options and script words. The whole
// text must be the number; NaN, infinities and values outside the given range
// are refused with a reason a person can act on. Nothing here throws.
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A whole number from `min` to `max`; on refusal `why` says what was expected.
std::optional<long long> parseWholeNumber(std::string_view text, long long min, long long max, std::string& why);

// A finite number from `min` to `max`; on refusal `why` says what was expected.
std::optional<double> parseRealNumber(std::string_view text, double min, double max, std::string& why);

}  // namespace core
