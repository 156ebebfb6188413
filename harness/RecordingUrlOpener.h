#pragma once
// The link opener of headless runs and tests: it keeps the links it was asked
// to open.
#include <string>
#include <vector>

#include "core/UrlOpener.h"

namespace core {

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return !failing;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    // Acts as a machine with no browser: every link is refused.
    bool failing = false;

private:
    std::vector<std::string> opened_;
};

}  // namespace core
