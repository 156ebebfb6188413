#pragma once
// Where the log's lines go, for what runs the engine: scenarios and tests
// attach sinks to read them, headless runs silence stderr. Games only write.
#include <functional>
#include <string_view>

#include "core/Log.h"

namespace core::log {

void write(LogLevel level, std::string_view message);

using Sink = std::function<void(const LogLine&)>;
// Returns an id for detachSink.
int attachSink(Sink sink);
void detachSink(int id);
// Headless runs and tests may silence stderr while keeping the sinks.
void setEchoToStderr(bool echo);

}  // namespace core::log
