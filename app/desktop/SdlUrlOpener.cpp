/*
 * Hands a link to SDL and turns its zero-for-success result into a bool, logging failures.
 */
#include "app/desktop/SdlUrlOpener.h"

#include <SDL.h>

#include "core/Log.h"

namespace app {

bool SdlUrlOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    core::log::error("Could not open the link " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace app
