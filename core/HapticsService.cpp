/*
 * Counts requests per kind and passes each to the listeners, in the order they subscribed.
 */
#include "core/HapticsService.h"

#include "core/Settings.h"

namespace core {

namespace {
// Names are looked up both ways here; a kind without a row reads as "?" and cannot be parsed.
constexpr std::pair<HapticKind, const char*> kKindNames[] = {{HapticKind::Pop, "pop"},
                                                             {HapticKind::Vibrate, "vibrate"},
                                                             {HapticKind::Light, "light"},
                                                             {HapticKind::Success, "success"}};
}  // namespace

const char* hapticKindName(HapticKind kind) {
    for (auto& [k, n] : kKindNames)
        if (k == kind) return n;
    return "?";
}

std::optional<HapticKind> parseHapticKind(const std::string& name) {
    for (auto& [k, n] : kKindNames)
        if (name == n) return k;
    return std::nullopt;
}

void HapticsService::request(HapticKind kind) {
    // A missing key counts as on, and a changed setting applies from the next request.
    if (engine_.settings().getInt(kVibrationSetting, 1) == 0) return;
    ++counts_[kind];
    // A listener may unsubscribe while we deliver.
    auto listeners = listeners_;
    // Walking the copy means a listener removed during delivery still gets this request, and one
    // added waits for the next.
    for (auto& [id, listener] : listeners) listener(kind);
}

int HapticsService::count(HapticKind kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

// Ids count up from 1, and removing a listener leaves the others' ids valid.
int HapticsService::subscribe(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void HapticsService::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace core
