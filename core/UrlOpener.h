#pragma once
// Opening a link in the browser or store. The front end plugs in the
// desktop's opener; headless runs record the links instead.
// Reach it with Engine::findService<UrlOpener>().
#include <string>
#include <vector>

#include "core/Engine.h"

namespace core {

class UrlOpener : public Subsystem {
public:
    // False when nothing on this machine could take the link.
    virtual bool open(const std::string& url) = 0;
};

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
