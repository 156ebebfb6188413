#include "shell/CrossPromoHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/UrlOpener.h"
#include "shell/RemoteConfigScript.h"

void CrossPromoHandler::onFrame() {
    // Once hidden it gets no more frames, so it stays hidden until its scene loads again.
    gameObject().setActive(core::settings().getInt(RemoteConfigScript::kRemoveAdsKey) <= 0);
}

void CrossPromoHandler::OpenURL(const std::string& url) {
    if (auto* opener = core::engine().findService<core::UrlOpener>())
        opener->open(url);
    else
        core::log::error("CrossPromoHandler: this program cannot open links");
}

void CrossPromoHandler::describe(core::TypeBuilder<CrossPromoHandler>& t) {
    t.op("OpenURL", &CrossPromoHandler::OpenURL);
}

SNACKBOX_REGISTER(CrossPromoHandler, "CrossPromoHandler");
