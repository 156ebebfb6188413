#pragma once
// The options that choose how a run starts (--scene, --seed), checked by one
// set of rules, so that the command line and the page's URL say the same words.
#include <string>
#include <string_view>

namespace core {
class EngineHost;
}

namespace app {

// Why `value` cannot be the option `name` ("scene" or "seed"), as the command
// line says it ("--seed: expected ..."), or "" when it can.
std::string startOptionError(std::string_view name, const std::string& value);

// Digits name a build index, anything else a scene name; empty is the launcher
// (build index 0). False, with the loader's error line, when it does not load.
bool loadStartingScene(core::EngineHost& engine, const std::string& scene);

}  // namespace app
