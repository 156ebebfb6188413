#include "core/NumberText.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/Log.h"

namespace core {
namespace {

std::string shown(std::string_view text) {
    std::string s(text.substr(0, 40));
    if (text.size() > 40) s += "...";
    return "\"" + s + "\"";
}

// "from 1 to 100", "of 0 or more", or nothing for the whole range of the type.
template <class T>
std::string rangeWords(T min, T max, auto format) {
    bool lowest = min == std::numeric_limits<T>::lowest();
    bool highest = max == std::numeric_limits<T>::max();
    if (lowest && highest) return "";
    if (highest) return " of " + format(min) + " or more";
    if (lowest) return " of " + format(max) + " or less";
    return " from " + format(min) + " to " + format(max);
}

// A leading '+' is what people type; from_chars does not take it.
std::string_view withoutPlus(std::string_view text) {
    return text.size() > 1 && text[0] == '+' && text[1] != '-' ? text.substr(1) : text;
}

}  // namespace

std::optional<long long> parseWholeNumber(std::string_view text, long long min, long long max, std::string& why) {
    auto words = [&] {
        return "expected a whole number" + rangeWords(min, max, [](long long v) { return std::to_string(v); }) +
               ", got " + shown(text);
    };
    std::string_view digits = withoutPlus(text);
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        why = words();
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || value < min || value > max) {
        why = words();
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseRealNumber(std::string_view text, double min, double max, std::string& why) {
    auto words = [&] {
        return "expected a number" + rangeWords(min, max, [](double v) { return formatDouble(v); }) + ", got " +
               shown(text);
    };
    // Plain decimal notation only (no hex, "inf" or spaces); strtod rather than
    // from_chars because not every target's C++ library reads floats with it.
    std::string digits(withoutPlus(text));
    bool decimal = !digits.empty() && digits.find_first_not_of("0123456789.eE+-") == std::string::npos;
    char* end = nullptr;
    errno = 0;
    double value = decimal ? std::strtod(digits.c_str(), &end) : 0.0;
    if (!decimal || end != digits.c_str() + digits.size() || errno == ERANGE || !std::isfinite(value) || value < min ||
        value > max) {
        why = words();
        return std::nullopt;
    }
    return value;
}

}  // namespace core
