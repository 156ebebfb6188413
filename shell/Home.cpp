/*
 * Loads the launcher scene by its build index when the LoadLauncher operation is called.
 */
#include "shell/Home.h"

#include "core/Registration.h"

void Home::LoadLauncher() { core::engine().loadScene(kLauncherBuildIndex); }

void Home::describe(core::TypeBuilder<Home>& t) { t.op("LoadLauncher", &Home::LoadLauncher); }

SNACKBOX_REGISTER(Home, "Home");
