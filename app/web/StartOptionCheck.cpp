// The page checks ?scene= and ?seed= before the start with the command line's
// own rules: a bad one is one line, and the game starts without it.
#include <emscripten.h>

#include <string>

#include "app/StartOptions.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* snackbox_start_option_error(const char* name, const char* value) {
    static std::string why;
    why = app::startOptionError(name, value);
    return why.c_str();
}
