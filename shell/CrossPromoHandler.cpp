#include "shell/CrossPromoHandler.h"

#include "core/Registration.h"

#include "shell/LinkOpening.h"
#include "shell/RemoteConfigScript.h"

void CrossPromoHandler::onFrame() {
    // Once hidden it gets no more frames, so it stays hidden until its scene loads again.
    gameObject().setActive(core::settings().getInt(RemoteConfigScript::kRemoveAdsKey) <= 0);
}

void CrossPromoHandler::OpenURL(const std::string& url) { shell::openLink(url); }

void CrossPromoHandler::describe(core::TypeBuilder<CrossPromoHandler>& t) {
    t.op("OpenURL", &CrossPromoHandler::OpenURL);
}

SNACKBOX_REGISTER(CrossPromoHandler, "CrossPromoHandler");
