/*
 * Looks up the remote configuration service once, subscribes to its completed fetches and starts
 * the first. Each completion copies the boolean under iOSString into Adbool and into the settings.
 * Without the service an error is logged and UpdateFunction does nothing.
 */
#include "shell/RemoteConfigScript.h"

#include "core/Registration.h"
#include "core/RemoteConfig.h"

void RemoteConfigScript::onCreated() {
    service_ = core::engine().findService<core::RemoteConfig>();
    if (!service_) {
        core::log::error("RemoteConfigScript: this program has no remote configuration");
        return;
    }
    // The service keeps its handlers; one left by a destroyed script does nothing.
    service_->subscribeFetchCompleted(
        [self = core::Ref<RemoteConfigScript>(this)](const core::RemoteConfigResponse& r) {
            if (self) self->CheckAdsResponse(r);
        });
    // Comes after the subscription, so the handler is in place before this fetch can complete.
    UpdateFunction();
}

void RemoteConfigScript::UpdateFunction() {
    if (service_) service_->fetch(userAttributes{}, appAttributes{});
}

void RemoteConfigScript::CheckAdsResponse(const core::RemoteConfigResponse&) {
    // When the handler calls this, service_ is set, because onCreated subscribes only past its
    // null check.
    Adbool = service_->getBool(iOSString, false);
    core::log::error("Adbool " + core::formatBool(Adbool));
    // Written on each completion, so a later false replaces an earlier 1.
    core::settings().setInt(kRemoveAdsKey, Adbool ? 1 : 0);
}

void RemoteConfigScript::describe(core::TypeBuilder<RemoteConfigScript>& t) {
    t.field("iOSString", &RemoteConfigScript::iOSString)
        .field("Adbool", &RemoteConfigScript::Adbool)
        .op("UpdateFunction", &RemoteConfigScript::UpdateFunction);
}

SNACKBOX_REGISTER(RemoteConfigScript, "RemoteConfigScript");
