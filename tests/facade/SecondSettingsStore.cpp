// expect-error: openSqliteSettingsBackend
// A second store beside the engine's would lose one of the two copies' saves.
#include "core/Game.h"

void openAnotherStore() { auto store = core::openSqliteSettingsBackend("settings.sqlite"); }
