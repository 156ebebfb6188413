/*
 * Looks up the current engine's HapticsService on each call and forwards to it; with no engine or
 * no service, requests vanish and counts read 0.
 */
#include "core/Haptics.h"

#include "core/HapticsService.h"

namespace core {

namespace {
HapticsService* currentService() {
    return Engine::exists() ? Engine::current().findService<HapticsService>() : nullptr;
}
}  // namespace

void Haptics::initialise() {
    if (auto* s = currentService()) s->initialise();
}

void Haptics::pop() {
    if (auto* s = currentService()) s->request(HapticKind::Pop);
}

int Haptics::count(HapticKind kind) {
    auto* s = currentService();
    return s ? s->count(kind) : 0;
}

}  // namespace core
