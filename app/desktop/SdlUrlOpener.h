#pragma once
// Links open in the desktop's browser through SDL (which starts the opener
// program directly, with no shell in between).
#include "core/UrlOpener.h"

namespace app {

class SdlUrlOpener : public core::UrlOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace app
