#pragma once
// The debug log: one line per call, info or error, to stderr and to every
// attached sink (scenarios and tests read it; core/LogSinks.h attaches them).
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string message;
};

namespace log {

void info(std::string_view message);
void error(std::string_view message);
}  // namespace log

// Shortest plain decimal that reads back as the same float; "True"/"False" for bools.
std::string formatFloat(float value);
std::string formatDouble(double value);
inline std::string formatBool(bool value) { return value ? "True" : "False"; }

}  // namespace core
