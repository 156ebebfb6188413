#pragma once
// Names an obstacle for the lose panel: a player told what the cup ran into
// knows what to steer around next time. The name may sit on the obstacle or on
// an object above it (a wheel names itself once for all its paddles).
#include <string>

#include "core/Game.h"

class SpillCause : public core::Component {
public:
    std::string what;

    // The name given to the obstacle, or "an obstacle" when it has none.
    static std::string of(const core::GameObject& obstacle);

    static void describe(core::TypeBuilder<SpillCause>& t);
};
