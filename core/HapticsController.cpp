/*
 * Turns each of the component's three methods into a request of one fixed kind, and registers the
 * same methods as named ops.
 */
#include "core/HapticsController.h"

#include "core/HapticsService.h"
#include "core/Registry.h"

namespace core {

Ref<HapticsController> HapticsController::instance;

namespace {
// The service is looked up for each request, so one installed after this controller was created is
// still found.
void request(HapticKind kind) {
    if (auto* s = engine().findService<HapticsService>()) s->request(kind);
}
}  // namespace

void HapticsController::vibrate() { request(HapticKind::Vibrate); }
void HapticsController::lightImpact() { request(HapticKind::Light); }
void HapticsController::success() { request(HapticKind::Success); }

void HapticsController::describe(TypeBuilder<HapticsController>& t) {
    t.op("Vibrate", &HapticsController::vibrate)
        .op("LightImpact", &HapticsController::lightImpact)
        .op("Success", &HapticsController::success);
}

}  // namespace core

SNACKBOX_REGISTER(core::HapticsController, "HapticsController");
