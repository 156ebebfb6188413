// expect-error: unload
// A scene's assets go with the scene, not by a game's hand.
#include "core/Game.h"

void unloadByHand() { core::engine().assets().unload("assets/common.json"); }
