#include "app/web/IndexedDbSettings.h"

#include <emscripten.h>

namespace app {

namespace {

// The page's side lives in web/boot.js.
void askPageToStore() {
    EM_ASM({
        if (Module.storeSavesSoon) Module.storeSavesSoon();
    });
}

}  // namespace

void IndexedDbSettingsBackend::write(const std::string& key, int value) {
    file_->write(key, value);
    askPageToStore();
}

void IndexedDbSettingsBackend::erase(const std::string& key) {
    file_->erase(key);
    askPageToStore();
}

}  // namespace app
