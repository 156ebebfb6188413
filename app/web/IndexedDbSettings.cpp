/*
 * Passes each change to the wrapped backend first and only then asks the page to store it; a page
 * without the hook is skipped.
 */
#include "app/web/IndexedDbSettings.h"

#include <emscripten.h>

// The page's side is in web/start.js.
EM_JS(void, askPageToStoreSaves, (), {
    if (Module.storeSavesSoon) Module.storeSavesSoon();
});

namespace app {

void IndexedDbSettingsBackend::write(const std::string& key, int value) {
    file_->write(key, value);
    askPageToStoreSaves();
}

void IndexedDbSettingsBackend::erase(const std::string& key) {
    file_->erase(key);
    askPageToStoreSaves();
}

}  // namespace app
