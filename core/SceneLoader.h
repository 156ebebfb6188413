#pragma once
// Scene files and template files (JSON) into objects; the build list; loads.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {

class Engine;
class GameObject;

struct BuiltScene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string skyAsset;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // Reads `{"scenes": [FILE, ...]}`; false (and one error line) on failure.
    bool readBuildList(const std::filesystem::path& file);
    void setBuildList(std::vector<std::string> files);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOfName(const std::string& name);

    // Each replaces the running scene at once, or writes one error line and
    // leaves it as it is.
    bool loadBuildIndex(int index);
    bool loadByName(const std::string& name);
    // A file outside the build list loads with build index -1.
    bool loadFile(const std::string& file);

    // Builds a scene file without touching the running scene. Throws
    // SceneFileError.
    BuiltScene build(const std::string& file);
    // The cached prototype of a template file. Throws SceneFileError.
    std::shared_ptr<GameObject> loadTemplate(const std::string& file);
    // A prefab placed in a scene: a copy of its template outside any scene.
    static std::unique_ptr<GameObject> copyOfTemplate(const GameObject& prototype);

    // Loads an asset file for the scene being built, or else for the running
    // one: the files a scene and its templates use are unloaded when it goes,
    // unless the next scene uses them too. Throws SceneFileError.
    void useAssetFile(const std::string& file);

private:
    bool loadFileAs(const std::string& file, int buildIndex);
    BuiltScene buildScene(const std::string& file);
    void releaseAssetFiles(const std::set<std::string>& files);
    Engine& engine_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::string> sceneNames_;  // file -> scene name
    std::map<std::string, std::shared_ptr<GameObject>> templates_;
    std::map<std::string, std::set<std::string>> templateAssets_;  // template -> asset files, nested ones' too
    std::vector<std::string> templatesInProgress_;
    std::set<std::string> sceneAssets_;          // the running scene's asset files
    std::set<std::string>* building_ = nullptr;  // the asset files of the scene being built
};

struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a whole JSON file; throws SceneFileError naming the file.
nlohmann::json readJsonFile(const std::string& file);

}  // namespace core
