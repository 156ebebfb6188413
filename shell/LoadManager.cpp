/*
 * Switches to a scene by build index, asking for an interstitial first if there is an AdsManager;
 * without one the scene loads all the same.
 */
#include "shell/LoadManager.h"

#include "core/Registration.h"

#include "shell/AdsManager.h"

void LoadManager::LoadGame(int i) {
    if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
    core::engine().loadScene(i);
}

void LoadManager::describe(core::TypeBuilder<LoadManager>& t) { t.op("LoadGame", &LoadManager::LoadGame); }

SNACKBOX_REGISTER(LoadManager, "LoadManager");
