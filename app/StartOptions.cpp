/*
 * Checks the values of the start options and loads the scene that one of them picks. Both paths
 * use the same digits test to tell a build index from a scene name, so a change to it must suit
 * the check and the load alike.
 */
#include "app/StartOptions.h"

#include <climits>

#include "core/EngineHost.h"
#include "core/NumberText.h"
#include "core/SceneLoader.h"

namespace app {

namespace {

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string sceneError(const std::string& value) {
    if (value.empty()) return "expected a build index or a scene name, got nothing";
    // Text with any other character counts as a name and passes here; whether such a scene exists
    // only shows on loading.
    if (!allDigits(value)) return {};
    std::string why;
    return core::parseWholeNumber(value, 0, INT_MAX, why) ? std::string() : "build index: " + why;
}

std::string seedError(const std::string& value) {
    std::string why;
    return core::parseWholeNumber(value, 0, LLONG_MAX, why) ? std::string() : why;
}

}  // namespace

std::string startOptionError(std::string_view name, const std::string& value) {
    std::string why = name == "scene" ? sceneError(value) : name == "seed" ? seedError(value) : "no such option";
    return why.empty() ? why : "--" + std::string(name) + ": " + why;
}

bool loadStartingScene(core::EngineHost& engine, const std::string& scene) {
    if (scene.empty()) return engine.scenes().loadBuildIndex(0);
    std::string why;
    // Digits that do not parse within int range leave no index, and the text is then tried as a
    // name.
    auto index = allDigits(scene) ? core::parseWholeNumber(scene, 0, INT_MAX, why) : std::nullopt;
    return index ? engine.scenes().loadBuildIndex(static_cast<int>(*index)) : engine.scenes().loadByName(scene);
}

}  // namespace app
