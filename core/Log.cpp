#include "core/LogSinks.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace core {
namespace {

struct SinkEntry {
    int id;
    log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.echo) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(message.size()),
                     message.data());
    }
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(message)};
    // A sink may detach itself while we deliver; iterate over a copy of the ids.
    auto sinks = s.sinks;
    for (auto& e : sinks) e.sink(line);
}

void info(std::string_view message) { write(LogLevel::Info, message); }
void error(std::string_view message) { write(LogLevel::Error, message); }

int attachSink(Sink sink) {
    auto& s = state();
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void detachSink(int id) {
    auto& v = state().sinks;
    std::erase_if(v, [id](const SinkEntry& e) { return e.id == id; });
}

void setEchoToStderr(bool echo) { state().echo = echo; }

}  // namespace log

namespace {

// The shortest digits that read back as the same value, never with an
// exponent. (Not every target's C++ library formats floats with to_chars.)
template <typename T>
std::string shortestFixed(T value) {
    // From here up every value is a whole number whose digits all count.
    if (std::abs(value) >= std::ldexp(T(1), std::numeric_limits<T>::digits)) return fmt::format("{:.0f}", value);
    std::string text = fmt::format("{}", value);
    auto e = text.find('e');
    if (e == std::string::npos) return text;
    // Only small magnitudes reach here: "-1.25e-05" becomes "-0.0000125".
    int exponent = std::stoi(text.substr(e + 1));
    std::string sign = text[0] == '-' ? "-" : "";
    std::string digits;
    for (char c : text.substr(sign.size(), e - sign.size()))
        if (c != '.') digits += c;
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

}  // namespace

std::string formatFloat(float value) { return shortestFixed(value); }

std::string formatDouble(double value) { return shortestFixed(value); }

}  // namespace core
