#pragma once
// Opening a link in the browser or store. The front end plugs in the
// desktop's opener; headless runs record the links instead (RecordingUrlOpener).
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

}  // namespace core
