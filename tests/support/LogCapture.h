/*
 * Attaches a log sink on construction that appends each message to a vector, and detaches it by id
 * on destruction; the sink holds this, so the object cannot be copied.
 */
#pragma once
// Collects the messages logged while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/Log.h"

namespace test_support {

struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() : id(core::log::attachSink([this](const core::LogLine& l) { lines.push_back(l.message); })) {}
    ~LogCapture() { core::log::detachSink(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Matches whole messages, not parts of them.
    int count(const std::string& s) const { return static_cast<int>(std::count(lines.begin(), lines.end(), s)); }
};

}  // namespace test_support
