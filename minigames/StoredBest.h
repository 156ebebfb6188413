#pragma once
// A best kept in the stored settings: the value is stored only when it beats
// what is there. Returns the best after the call.
#include "core/Game.h"

namespace minigames {

inline int keepBest(const char* key, int value) {
    auto settings = core::settings();
    int best = settings.getInt(key);
    if (value <= best) return best;
    settings.setInt(key, value);
    return value;
}

}  // namespace minigames
