#include "app/desktop/SdlUrlOpener.h"

#include <SDL.h>

#include "core/Log.h"

namespace app {

void SdlUrlOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) core::log::error("Could not open the link " + url + ": " + SDL_GetError());
}

}  // namespace app
