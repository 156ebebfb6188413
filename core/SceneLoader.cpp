/*
 * Turns JSON scene and template files into trees of game objects and hands a finished scene to the
 * engine. The public load calls end in loadFileAs, which builds the whole scene aside and swaps it
 * in only when that succeeds, so a bad file leaves the running scene in place. One FileBuilder
 * serves one file: it creates objects and components first, then resolves the references between
 * them, then runs the checks that needed those references. Templates are built the same way,
 * cached by file name and copied for each use. Alongside, the loader keeps a set of the asset
 * files each build has loaded, so that they can be released when a build fails or a scene is
 * replaced.
 */
#include "core/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/JsonFile.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace core {

using json = nlohmann::json;

// Turns the loader's false return into an exception, with its reason as the message, so callers
// need only one error path.
json readJsonFile(const std::string& file) {
    json j;
    std::string why;
    if (!loadJsonFile(file, j, why)) throw SceneFileError(why);
    return j;
}

namespace {

// Wraps raw json for the core function of the same name. As it never returns, callers use the
// value straight after their check without an else branch.
[[noreturn]] void throwFieldError(const std::string& path, const std::string& expected, const json& got) {
    core::throwFieldError(path, expected, SceneValue(got));
}

// A reference read before its target may exist. refPath is the path as written in the file, and
// jsonPath is kept only to say where a failed lookup came from.
struct PendingReference {
    std::string refPath;
    std::string jsonPath;
    FieldReader::Resolver resolve;
};

struct PendingCheck {
    // Kept as a pointer rather than a path, because a child is attached to its parent only after
    // it is built; its full path is known later, when the check runs. The object must outlive the
    // builder's resolve call.
    GameObject* object;  // whose component asked for the check
    std::function<void()> check;
};

// Builds objects of one file. References wait until the whole file is built.
class FileBuilder : public FieldReader {
public:
    FileBuilder(SceneLoader& loader, Engine& engine, std::string file)
        : loader_(loader), engine_(engine), file_(std::move(file)) {}

    // Checks the shape of a reference and queues it; nothing is looked up here. Null is not an
    // object and so is rejected, which means a field that allows null has to handle it before
    // calling. The index is checked but not stored, so a resolver that needs it must have taken it
    // from the value itself.
    void deferReference(const SceneValue& value, const std::string& jsonPath, Resolver resolve) override {
        const json& v = value.json();
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
            throwFieldError(jsonPath, "{\"ref\": PATH} or null", v);
        // Rejects misspelt keys as well as bad indices: {"ref": "A", "index": 2} passes, while an
        // index of -1 or 1.5 raises an error naming that key.
        for (auto& [k, val] : v.items())
            if (k != "ref" && !(k == "index" && val.is_number_integer() && val.get<int>() >= 0))
                throw SceneError(jsonPath + "." + k, "only \"ref\" and a whole \"index\" of 0 or more",
                                 "\"" + k + "\": " + describeJson(val));
        pending_.push_back({v["ref"].get<std::string>(), jsonPath, std::move(resolve)});
    }

    // Only meaningful while applyComponent is reading fields, since that is what sets
    // currentObject_.
    void checkWhenResolved(std::function<void()> check) override {
        checks_.push_back({currentObject_, std::move(check)});
    }

    // Runs `load` (a template or asset file) so that its error also names
    // this file and the place in it that asked for the other one.
    template <class F>
    auto askedFor(const std::string& jsonPath, F&& load) {
        try {
            return load();
        } catch (const SceneFileError& e) {
            // Each level of nesting adds its own prefix. A scene s.json whose first object uses
            // p.json, where the root has no name, reports "s.json: objects[0].prefab: p.json:
            // (root).name: expected a name (string), got nothing".
            throw SceneFileError(file_ + ": " + jsonPath + ": " + e.what());
        }
    }

    std::shared_ptr<GameObject> loadTemplate(const std::string& file, const std::string& jsonPath) override {
        return askedFor(jsonPath, [&] { return loader_.loadTemplate(file); });
    }

    const AssetLibrary& assets() const override { return engine_.assets(); }

    void loadAssets(const json& list, const std::string& path) {
        if (!list.is_array()) throwFieldError(path, "an array of asset files", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) throwFieldError(path + "[" + std::to_string(i) + "]", "a file name", list[i]);
            askedFor(path + "[" + std::to_string(i) + "]", [&] { loader_.useAssetFile(list[i].get<std::string>()); });
        }
    }

    // Builds one object with its whole subtree and returns it unattached. The name is required
    // even with a prefab, and replaces the name the template gave.
    std::unique_ptr<GameObject> buildObject(const json& j, const std::string& path) {
        if (!j.is_object()) throwFieldError(path, "an object", j);
        if (!j.contains("name") || !j["name"].is_string())
            throw SceneError(path + ".name", "a name (string)",
                             j.contains("name") ? describeJson(j["name"]) : "nothing");
        std::unique_ptr<GameObject> obj;
        if (j.contains("prefab")) {
            if (!j["prefab"].is_string()) throwFieldError(path + ".prefab", "a template file name", j["prefab"]);
            // Works on a copy, so the keys applied below change this object and not the cached
            // template that later uses start from.
            obj = SceneLoader::copyOfTemplate(*loadTemplate(j["prefab"].get<std::string>(), path + ".prefab"));
        } else {
            obj = std::make_unique<GameObject>();
        }
        // A copy with neither components nor children has nothing to match against, so it is
        // filled like a new object.
        applyKeys(*obj, j, path, obj->components().size() > 0 || obj->childCount() > 0);
        return obj;
    }

    // The keys of one object onto `obj`; `fromTemplate` lets components
    // match by type and children by name instead of being added.
    void applyKeys(GameObject& obj, const json& j, const std::string& path, bool fromTemplate) {
        // "prefab" and "assets" are accepted but not applied here: buildObject has already used
        // the first, and loadTemplate reads the second from a template's top object.
        static const std::set<std::string> known = {"name",  "tag",        "active",   "position", "rotation",
                                                    "scale", "components", "children", "prefab",   "assets"};
        for (auto& [key, val] : j.items())
            if (!known.count(key)) throw SceneError(path + "." + key, "an object key", "\"" + key + "\"");
        obj.setName(j["name"].get<std::string>());
        // The slash separates names in reference paths, so resolve would split such a name in two
        // and miss the object.
        if (obj.name().find('/') != std::string::npos)
            throw SceneError(path + ".name", "a name without \"/\"", "\"" + obj.name() + "\"");
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) throwFieldError(path + ".tag", "a string", j["tag"]);
            obj.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) throwFieldError(path + ".active", "true or false", j["active"]);
            obj.setActive(j["active"].get<bool>());
        }
        float v[3];
        if (j.contains("position")) {
            readFloats(SceneValue(j["position"]), v, 3, 3, path + ".position", "[x, y, z]");
            obj.transform().setLocalPosition({v[0], v[1], v[2]});
        }
        if (j.contains("rotation")) {
            readFloats(SceneValue(j["rotation"]), v, 3, 3, path + ".rotation", "Euler degrees [x, y, z]");
            obj.transform().setLocalEulerAngles({v[0], v[1], v[2]});
        }
        if (j.contains("scale")) {
            readFloats(SceneValue(j["scale"]), v, 3, 3, path + ".scale", "[x, y, z]");
            obj.transform().setLocalScale({v[0], v[1], v[2]});
        }
        if (j.contains("components")) {
            const json& list = j["components"];
            if (!list.is_array()) throwFieldError(path + ".components", "an array", list);
            for (std::size_t i = 0; i < list.size(); ++i)
                applyComponent(obj, list[i], path + ".components[" + std::to_string(i) + "]", fromTemplate);
        }
        if (j.contains("children")) {
            const json& list = j["children"];
            if (!list.is_array()) throwFieldError(path + ".children", "an array", list);
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string cpath = path + ".children[" + std::to_string(i) + "]";
                const json& cj = list[i];
                GameObject* existing = nullptr;
                // With a template child "Wheel", an entry {"name": "Wheel", "position": [0, 1, 0]}
                // moves that child, while an unmatched name adds a new one. An entry with its own
                // prefab is added even if the name matches. A malformed entry falls through to
                // buildObject, which reports it.
                if (fromTemplate && cj.is_object() && !cj.contains("prefab") && cj.contains("name") &&
                    cj["name"].is_string())
                    existing = obj.findChild(cj["name"].get<std::string>());
                if (existing) {
                    applyKeys(*existing, cj, cpath, true);
                } else {
                    obj.appendBuiltChild(buildObject(cj, cpath));
                }
            }
        }
    }

    // Finds or creates the component, then writes the listed fields to it; fields that are not
    // listed keep their defaults or the template's values.
    void applyComponent(GameObject& obj, const json& cj, const std::string& path, bool fromTemplate) {
        if (!cj.is_object()) throwFieldError(path, "a component object", cj);
        if (!cj.contains("type") || !cj["type"].is_string())
            throw SceneError(path + ".type", "a component type name",
                             cj.contains("type") ? describeJson(cj["type"]) : "nothing");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = Registry::instance().find(typeName);
        if (!type) throw SceneError(path + ".type", "a known component type", "\"" + typeName + "\"");
        Component* target = nullptr;
        if (fromTemplate)
            for (auto& c : obj.components())
                if (c->typeInfo() == type) {
                    target = c.get();
                    break;
                }
        if (!target) target = &obj.attachComponent(Registry::instance().create(*type));
        // Set before any field is read, so that checks queued by those reads are tied to this
        // object. A template loaded by a field has its own builder and does not disturb it.
        currentObject_ = &obj;
        // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order and
        // not in the order written in the file. A field that depends on another should wait for
        // checkWhenResolved.
        for (auto& [key, val] : cj.items()) {
            if (key == "type") continue;
            std::string fpath = path + "." + key;
            // Handled before the field lookup, so "enabled" works for each component type without
            // being a described field.
            if (key == "enabled") {
                if (!val.is_boolean()) throwFieldError(fpath, "true or false", val);
                target->setEnabled(val.get<bool>());
                continue;
            }
            const FieldInfo* field = type->field(key);
            if (!field) throw SceneError(fpath, "a field of " + typeName, "\"" + key + "\"");
            field->read(*target, SceneValue(val), *this, fpath);
        }
    }

    // Resolves every reference against `roots` (a scene) or below `root` (a template).
    void resolve(const std::vector<GameObject*>& roots) {
        for (auto& p : pending_) {
            GameObject* target = nullptr;
            // "Player/Arm/Hand" splits into first "Player" and rest "Arm/Hand". Without a slash,
            // first is the whole path and rest is empty.
            auto slash = p.refPath.find('/');
            std::string first = p.refPath.substr(0, slash);
            std::string rest = slash == std::string::npos ? "" : p.refPath.substr(slash + 1);
            for (auto* r : roots) {
                // A template path starts below the root and leaves out its name, as each use may
                // rename the root. A scene path starts with the name of a top object.
                if (templateMode_) {
                    target = r->findPath(p.refPath);
                } else if (r->name() == first) {
                    target = r->findPath(rest);
                }
                // When several top objects share a name, the search goes on past those that lack
                // the rest of the path, and the first full match is used.
                if (target) break;
            }
            if (!target) throw SceneError(p.jsonPath + ".ref", "a scene object at that path", "\"" + p.refPath + "\"");
            p.resolve(target, p.refPath);
        }
        pending_.clear();
        // Comes after the loop so that a check sees all of the file's references set, not just
        // those before its own.
        runChecks();
    }

    void setTemplateMode(bool t) { templateMode_ = t; }

private:
    // A failed check names the object as well as the JSON path: a path of
    // indices is hard to read back to an object by eye.
    void runChecks() {
        for (auto& c : checks_) {
            try {
                c.check();
            } catch (const SceneError& e) {
                throw SceneError(e.jsonPath, e.expected, e.offending + " (object \"" + c.object->path() + "\")");
            }
        }
        // Emptied only when all have passed; a failure leaves by exception and ends the build.
        checks_.clear();
    }

    SceneLoader& loader_;
    Engine& engine_;
    // Used only to name the file in error messages; the caller reads the JSON itself.
    std::string file_;
    std::vector<PendingReference> pending_;
    std::vector<PendingCheck> checks_;
    GameObject* currentObject_ = nullptr;
    bool templateMode_ = false;
};

std::string withFile(const std::string& file, const SceneError& e) {
    return file + ": " + e.jsonPath + ": expected " + e.expected + ", got " + e.offending;
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

// Returns false after logging when the list is missing or malformed, and in that case the previous
// build list stays as it was. An empty "scenes" array is accepted.
bool SceneLoader::readBuildList(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing, so it takes the
    // same path as a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::error("no scene list at " + std::filesystem::absolute(file, ec).string() +
                   ": start snackbox from the folder that holds scenes/, prefabs/ and assets/ (cd there first)");
        return false;
    }
    try {
        json j = readJsonFile(file.string());
        if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
            throw SceneFileError(file.string() + ": scenes: expected an array of scene files");
        for (auto& [key, val] : j.items())
            if (key != "scenes")
                throw SceneFileError(file.string() + ": " + key + ": expected a scene list key (scenes), got " +
                                     describeJson(json(key)));
        // Collected separately so that a bad entry halfway through does not leave a partly
        // replaced build list.
        std::vector<std::string> list;
        for (auto& s : j["scenes"]) {
            if (!s.is_string())
                throw SceneFileError(file.string() + ": scenes: expected file names, got " + describeJson(s));
            list.push_back(s.get<std::string>());
        }
        setBuildList(std::move(list));
        return true;
    } catch (const SceneFileError& e) {
        log::error(e.what());
        return false;
    }
}

void SceneLoader::setBuildList(std::vector<std::string> files) {
    buildList_ = std::move(files);
    // Names are cached per file, so a new list starts afresh and its files are read again on the
    // next lookup by name.
    sceneNames_.clear();
}

// Opens files only as far as the first match and remembers each name, so later searches skip the
// reading. Returns -1 if nothing matches; if two scenes share a name, the earlier one is found.
int SceneLoader::buildIndexOfName(const std::string& name) {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        const std::string& file = buildList_[i];
        auto it = sceneNames_.find(file);
        if (it == sceneNames_.end()) {
            // Stays empty when the file cannot be read or has no name. That result is cached too,
            // so one broken scene neither stops the search nor is opened again on each lookup.
            std::string n;
            try {
                json j = readJsonFile(file);
                if (j.is_object() && j.contains("name") && j["name"].is_string()) n = j["name"].get<std::string>();
            } catch (const SceneFileError&) {
            }
            it = sceneNames_.emplace(file, n).first;
        }
        if (it->second == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneLoader::loadBuildIndex(int index) {
    // A scene from outside the list reloads from its own file.
    if (index == -1 && engine_.activeSceneIndex() == -1 && !engine_.activeSceneFile().empty())
        return loadFileAs(engine_.activeSceneFile(), -1);
    // The sign is tested first, because the cast would turn a negative index into a huge unsigned
    // one.
    if (index < 0 || static_cast<std::size_t>(index) >= buildList_.size()) {
        log::error("no scene with build index " + std::to_string(index) + " in the build list");
        return false;
    }
    return loadFileAs(buildList_[static_cast<std::size_t>(index)], index);
}

bool SceneLoader::loadByName(const std::string& name) {
    int index = buildIndexOfName(name);
    if (index < 0) {
        log::error("no scene named \"" + name + "\" in the build list");
        return false;
    }
    return loadFileAs(buildList_[static_cast<std::size_t>(index)], index);
}

// The file must be spelt exactly as in the build list to get its index; any other spelling loads
// as a scene outside the list, with index -1.
bool SceneLoader::loadFile(const std::string& file) {
    auto it = std::find(buildList_.begin(), buildList_.end(), file);
    return loadFileAs(file, it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin()));
}

// Makes sure the current user of assets, a running build or else the active scene, holds the file
// exactly once, so that one release per set entry balances one load.
void SceneLoader::useAssetFile(const std::string& file) {
    // Recorded for each template being built, not just the innermost, since a cached outer
    // template must later bring back the files of the templates inside it too.
    for (auto& t : templatesInProgress_) templateAssets_[t].insert(file);
    std::set<std::string>& users = building_ ? *building_ : sceneAssets_;
    if (users.count(file)) return;
    engine_.assetLibrary().load(file);
    // Inserted only after the load succeeds; if it throws, the cleanup does not unload a file that
    // was never loaded.
    users.insert(file);
}

void SceneLoader::releaseAssetFiles(const std::set<std::string>& files) {
    for (auto& f : files) engine_.assetLibrary().unload(f);
}

namespace {

// Gathers the asset files one build loads in `files`, for the new scene to
// hold, or for the caller to let go of when the build fails.
struct AssetCollection {
    std::set<std::string>*& building;
    std::set<std::string> files;
    // The set that was collecting before, or null. Restoring it in the destructor keeps building_
    // from pointing at a dead set, also when the build throws.
    std::set<std::string>* outer;
    explicit AssetCollection(std::set<std::string>*& b) : building(b), outer(b) { building = &files; }
    ~AssetCollection() { building = outer; }
};

}  // namespace

// Both outcomes are reported through the return value: errors from the build are logged here and
// not passed on.
bool SceneLoader::loadFileAs(const std::string& file, int buildIndex) {
    BuiltScene built;
    std::set<std::string> assetFiles;
    {
        AssetCollection collect(building_);
        try {
            built = buildScene(file);
        } catch (const std::exception& e) {
            releaseAssetFiles(collect.files);
            log::error(std::string("scene not loaded: ") + e.what());
            return false;
        }
        // Moved out before the collection ends, so the files stay loaded and their release becomes
        // this function's duty.
        assetFiles = std::move(collect.files);
    }
    std::shared_ptr<SkyMaterial> sky;
    // The built scene carries only the sky's name. buildScene has already checked that it exists,
    // and its asset file is still held here.
    if (!built.skyAsset.empty()) sky = engine_.assets().sky(built.skyAsset);
    engine_.replaceScene(std::move(built.roots), buildIndex, built.name, std::move(sky), file);
    // The new scene holds its files already, so the ones both use stay loaded.
    releaseAssetFiles(sceneAssets_);
    // With old files {a, b} and new files {b, c}, the build has loaded b a second time, so the
    // release above drops a but leaves b. From here the scene answers for {b, c}.
    sceneAssets_ = std::move(assetFiles);
    return true;
}

// Builds a scene without making it active. Since no scene takes over the asset files, this build's
// hold on them ends on success as well as on failure, and errors reach the caller.
BuiltScene SceneLoader::build(const std::string& file) {
    AssetCollection collect(building_);
    BuiltScene out;
    try {
        out = buildScene(file);
    } catch (...) {
        releaseAssetFiles(collect.files);
        throw;
    }
    releaseAssetFiles(collect.files);
    return out;
}

// Leaves asset ownership to the caller, which must have an AssetCollection in place; otherwise the
// files would be counted to the active scene.
BuiltScene SceneLoader::buildScene(const std::string& file) {
    json j = readJsonFile(file);
    FileBuilder builder(*this, engine_, file);
    BuiltScene out;
    try {
        if (!j.is_object()) throwFieldError("(top)", "a scene object", j);
        for (auto& [key, val] : j.items())
            if (key != "name" && key != "sky" && key != "assets" && key != "objects")
                throw SceneError(key, "a scene key (name, sky, assets, objects)", "\"" + key + "\"");
        if (!j.contains("name") || !j["name"].is_string())
            throw SceneError("name", "the scene's name", j.contains("name") ? describeJson(j["name"]) : "nothing");
        out.name = j["name"].get<std::string>();
        // Comes before the sky and the objects, because both look up assets by name while they are
        // read.
        if (j.contains("assets")) builder.loadAssets(j["assets"], "assets");
        if (j.contains("sky")) {
            const json& s = j["sky"];
            if (!s.is_object() || s.size() != 1 || !s.contains("asset") || !s["asset"].is_string())
                throwFieldError("sky", "{\"asset\": NAME}", s);
            out.skyAsset = s["asset"].get<std::string>();
            if (!engine_.assets().sky(out.skyAsset))
                throw SceneError("sky.asset", "a known sky material", "\"" + out.skyAsset + "\"");
        }
        if (j.contains("objects")) {
            const json& list = j["objects"];
            if (!list.is_array()) throwFieldError("objects", "an array", list);
            for (std::size_t i = 0; i < list.size(); ++i)
                out.roots.push_back(builder.buildObject(list[i], "objects[" + std::to_string(i) + "]"));
        }
        // The plain pointers stay valid because out.roots keeps ownership until resolving is done.
        std::vector<GameObject*> roots;
        for (auto& r : out.roots) roots.push_back(r.get());
        builder.resolve(roots);
    } catch (const SceneError& e) {
        // Adds the file name to an error that knows only its place within the JSON, for example
        // "s.json: name: expected the scene's name, got nothing".
        throw SceneFileError(withFile(file, e));
    }
    return out;
}

std::unique_ptr<GameObject> SceneLoader::copyOfTemplate(const GameObject& prototype) {
    return Engine::copyDetached(prototype);
}

// Returns the shared prototype, built on first use. Callers that want an object for a scene copy
// it instead of placing it directly.
std::shared_ptr<GameObject> SceneLoader::loadTemplate(const std::string& file) {
    if (auto it = templates_.find(file); it != templates_.end()) {
        // A cached template's asset files may have gone with an earlier scene.
        for (auto& asset : templateAssets_[file]) useAssetFile(asset);
        return it->second;
    }
    // If a.json uses b.json and b.json uses a.json, the list holds both when a.json is asked for
    // again, and this stops the endless recursion. The cache test above cannot catch it, as a
    // template is cached only when finished.
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), file) != templatesInProgress_.end())
        throw SceneFileError(file + ": the template contains itself");
    // Drops what an earlier failed attempt may have recorded.
    templateAssets_[file].clear();
    templatesInProgress_.push_back(file);
    struct Done {
        std::vector<std::string>& v;
        // Runs on each way out, including exceptions. Nested loads push and pop in pairs, so the
        // last entry is this file again by then.
        ~Done() { v.pop_back(); }
    } done{templatesInProgress_};

    json j = readJsonFile(file);
    FileBuilder builder(*this, engine_, file);
    builder.setTemplateMode(true);
    std::shared_ptr<GameObject> root;
    try {
        // Anything but an object is left for buildObject to report on the next step.
        if (j.is_object() && j.contains("assets")) builder.loadAssets(j["assets"], "assets");
        root = std::shared_ptr<GameObject>(builder.buildObject(j, "(root)").release());
        builder.resolve({root.get()});
    } catch (const SceneError& e) {
        throw SceneFileError(withFile(file, e));
    }
    // Stored only after references and checks have passed, so a template that failed is read again
    // the next time it is asked for.
    templates_[file] = root;
    return root;
}

}  // namespace core
