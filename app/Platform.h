#pragma once
// What the desktop and the browser do differently around a player's game.
// Each target's folder (app/desktop, app/web) implements these.
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "core/EngineHost.h"
#include "core/SettingsBackend.h"
#include "core/UrlOpener.h"

namespace app {

// Where "More games" and "Rate us" go: the desktop's browser, or a new tab.
std::unique_ptr<core::UrlOpener> makeUrlOpener();

// The player's saves, which outlast the process or the page: on the desktop an
// SQLite file in `dataDir` (empty: $XDG_DATA_HOME/snackbox, else
// ~/.local/share/snackbox), in the browser the page's IndexedDB (`dataDir` unused).
std::unique_ptr<core::SettingsBackend> openStoredSettings(const std::string& dataDir);

// Connects an engine that a person plays to this device: vibration where the
// device has it, and music fetched where it is not on hand.
void connectPlayerDevice(core::EngineHost& engine);

// Runs `work` beside the caller: on a thread of its own on the desktop; the
// page has one thread, so there it runs when the future is waited for.
std::future<void> startAlongside(std::function<void()> work);

// Calls `frame` once per displayed frame until it returns false. A loop that
// no display paces sleeps out the rest of `frameBudget` seconds (0: none).
// The browser owns its event loop: there `frame` is handed over to the page,
// and this never returns, so nothing `frame` uses may live on the stack.
void runFrameLoop(std::function<bool()> frame, double frameBudget);

}  // namespace app
