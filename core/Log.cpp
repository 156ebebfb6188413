#include "core/Log.h"

#include <charconv>
#include <cstdio>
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

std::string formatFloat(float value) {
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string formatDouble(double value) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

}  // namespace core
