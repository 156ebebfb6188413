/*
 * Writes small JSON scene, template and asset files into a temporary folder, has an EngineHost
 * load them and checks the error texts, pixels or materials that result. Errors in a scene are
 * tested through buildError, which writes scene.json, builds it and returns the message of the
 * SceneFileError thrown. Expected texts go through placed just as the scene does, so both name the
 * same folder. The test of asset lifetimes uses loadFile instead, which answers false on failure.
 * An error is read from the outside in: the scene file, the place in it, then the file that place
 * asked for and the place in that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "fixture_components/Probe.h"

namespace {

// Scene, template and asset files written into a fresh folder; error texts
// say "D/" where the folder's path goes.
class SceneFiles : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("snackbox-load-" + std::to_string(::getpid()));
    // Each test gets a new fixture and so a new engine, but the cases inside one test share it: a
    // failed build must not disturb the next one.
    core::EngineHost engine;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The target "." has to resolve to the template's own object, which does carry a
        // test.Probe, so that the method "Nope" is the one thing wrong with this binding.
        write("button.json", R"({"name": "B", "components": [{"type": "UIButton",
            "onClick": [{"target": {"ref": "."}, "type": "test.Probe", "method": "Nope"}]}, {"type": "test.Probe"}]})");
        write("bad_template.json", R"({"name": "T", "components": [{"type": "test.Nothing"}]})");
        // Both colour files are valid alone. They clash only when one scene lists the two, since
        // each defines a material "red".
        write("colours.json", R"({"materials": {"red": {"color": [1, 0, 0]}}})");
        write("colours_again.json", R"({"materials": {"red": {"color": [0.9, 0, 0]}}})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it. Writing a name again replaces the old text, which lets each case
    // reuse scene.json.
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // Turns "D/a.json" into the full path of a.json in the test's folder. The search starts from
    // the front after each replacement, so it ends only if the folder's own path has no "D/" in
    // it.
    std::string placed(std::string text) const {
        for (std::size_t at; (at = text.find("D/")) != std::string::npos;) text.replace(at, 2, dir.string() + "/");
        return text;
    }
    // The error of building `scene`, or "" when it builds.
    std::string buildError(const std::string& scene) {
        write("scene.json", placed(scene));
        // Only SceneFileError counts as a load error; another exception passes through and fails
        // the test.
        try {
            engine.scenes().build(path("scene.json"));
        } catch (const core::SceneFileError& e) {
            return e.what();
        }
        return "";
    }
};

// An object "Pad" with a Probe, and a button beside it whose one binding is `binding`.
std::string buttonScene(const std::string& binding) {
    // Pad is objects[0] and Canvas objects[1], which puts the binding at
    // objects[1].children[0].components[0].onClick[0]. The expected errors spell out that path, so
    // a change of layout here has to be made there too.
    return R"({"name": "S", "objects": [{"name": "Pad", "components": [{"type": "test.Probe"}]},
        {"name": "Canvas", "children": [{"name": "Play", "components": [{"type": "UIButton", "onClick": [)" +
           binding + "]}]}]}]}";
}

TEST_F(SceneFiles, DeadButtonBindingIsALoadErrorNamingFilePathObjectAndName) {
    const std::string at = "D/scene.json: objects[1].children[0].components[0].onClick[0].";
    const std::string on = " (object \"Canvas/Play\")";
    // An empty error means the scene has to build. The second row shows that an integer argument
    // may be written as the string "2"; the rows after it each spoil one part of a working
    // binding. Naming Canvas as the target fails on the type, because the type is known but that
    // object has no such component.
    const struct {
        const char* binding;
        std::string error;
    } cases[] = {
        {R"({"target": {"ref": "Pad"}, "type": "test.Probe", "method": "Say", "arg": "hi"})", ""},
        {R"({"target": {"ref": "Pad"}, "type": "test.Probe", "method": "LoadScene", "arg": "2"})", ""},
        {R"({"target": {"ref": "Pad"}, "type": "test.Probe", "method": "Sey", "arg": "hi"})",
         at + "method: expected an operation of test.Probe, got \"Sey\"" + on},
        {R"({"target": {"ref": "Pad"}, "type": "test.Probes", "method": "Say"})",
         at + "type: expected a known component type, got \"test.Probes\"" + on},
        {R"({"target": {"ref": "Canvas"}, "type": "test.Probe", "method": "Say"})",
         at + "type: expected a component on \"Canvas\", got \"test.Probe\"" + on},
        {R"({"target": {"ref": "Pad"}, "type": "test.Probe", "method": "LoadScene", "arg": "soon"})",
         at + "arg: expected what test.Probe.LoadScene takes (an integer), got \"soon\"" + on},
        {R"({"target": {"ref": "Pad"}, "type": "test.Probe", "method": "LoadScene"})",
         at + "arg: expected what test.Probe.LoadScene takes (an integer), got no argument" + on},
        {R"({"type": "test.Probe", "method": "Say"})", at + "target: expected a scene object, got nothing" + on},
    };
    for (const auto& c : cases) EXPECT_EQ(buildError(buttonScene(c.binding)), placed(c.error)) << c.binding;
}

TEST_F(SceneFiles, ErrorsInOtherFilesNameTheSceneAndThePlaceThatAskedForThem) {
    // In a nested error "(root)" stands for the top object of a template file. For the two colour
    // files the error sits at assets[1], the file read second, and names the first as the earlier
    // owner of "red".
    const struct {
        const char* scene;
        const char* error;
    } cases[] = {
        {R"({"name": "S", "objects": [{"name": "P", "prefab": "D/none.json"}]})",
         "D/scene.json: objects[0].prefab: D/none.json: cannot open the file"},
        {R"({"name": "S", "objects": [{"name": "P", "components": [{"type": "test.Probe", "prefab": {"template": "D/none.json"}}]}]})",
         "D/scene.json: objects[0].components[0].prefab.template: D/none.json: cannot open the file"},
        {R"({"name": "S", "assets": ["D/colours.json", "D/none.json"]})",
         "D/scene.json: assets[1]: D/none.json: cannot open the file"},
        {R"({"name": "S", "objects": [{"name": "P", "prefab": "D/bad_template.json"}]})",
         "D/scene.json: objects[0].prefab: D/bad_template.json: (root).components[0].type: expected a known component "
         "type, got "
         "\"test.Nothing\""},
        // A template's bindings are checked in the template file.
        {R"({"name": "S", "objects": [{"name": "P", "prefab": "D/button.json"}]})",
         "D/scene.json: objects[0].prefab: D/button.json: (root).components[0].onClick[0].method: expected an "
         "operation of "
         "test.Probe, got \"Nope\" (object \"B\")"},
        {R"({"name": "S", "assets": ["D/colours.json", "D/colours_again.json"]})",
         "D/scene.json: assets[1]: D/colours_again.json: materials.red: the material \"red\" is also defined by "
         "D/colours.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(buildError(c.scene), placed(c.error)) << c.scene;
}

TEST_F(SceneFiles, NumbersOutOfRangeAndWrongTypesDeepInARecord) {
    // -3000000000 lies below the lowest 32-bit int, -2147483648. 18446744073709551615 is the
    // largest unsigned 64-bit number and has to be shown as written, not wrapped to -1. 1e39 is
    // over the largest float, about 3.4e38. In the last row the first pose has no offset and is
    // accepted, so the error has to point at poses[1].
    const struct {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "test.Probe", "frames": -3000000000})",
         "objects[0].components[0].frames: expected an integer that fits the field, got -3000000000"},
        {R"({"type": "test.Probe", "frames": 18446744073709551615})",
         "objects[0].components[0].frames: expected an integer that fits the field, got 18446744073709551615"},
        {R"({"type": "test.Probe", "value": 1e39})",
         "objects[0].components[0].value: the number 1e39 is beyond the range of a float"},
        {R"({"type": "Animator", "poses": [{"parameter": "open"}, {"parameter": "shut", "offset": "up"}]})",
         "objects[0].components[0].poses[1].offset: expected [x, y, z], got \"up\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildError(std::string(R"({"name": "S", "objects": [{"name": "P", "components": [)") + c.component +
                             "]}]}"),
                  placed(std::string("D/scene.json: ") + c.error))
            << c.component;
}

TEST_F(SceneFiles, AssetNumbersOutOfRangeNameTheAssetFile) {
    write("big.json", R"({"textures": {"t": {"size": 100000}}})");
    EXPECT_EQ(
        buildError(R"({"name": "S", "assets": ["D/big.json"]})"),
        placed(
            "D/scene.json: assets[0]: D/big.json: textures.t.size: expected a whole number of pixels from 1 to 1024, "
            "got 100000"));
    // Reuses the name big.json, so the second build has to read the file afresh after the first
    // one failed on it. 1e300 fits a double but not a float, so it is the narrowing that must be
    // caught.
    write("big.json", R"({"clips": {"c": {"frequency": 1e300}}})");
    EXPECT_EQ(
        buildError(R"({"name": "S", "assets": ["D/big.json"]})"),
        placed(
            "D/scene.json: assets[0]: D/big.json: clips.c.frequency: the number 1e300 is beyond the range of a float"));
}

// Coins and the hint's hand are drawn from round dots: fill inside, rim at the edge, clear outside.
TEST_F(SceneFiles, ADiscTextureIsItsFillInsideItsRimAtTheEdgeAndClearOutside) {
    // The first colour is the fill, opaque yellow, and the second the rim, opaque blue.
    write("dots.json",
          R"({"textures": {"coin": {"kind": "disc", "colors": [[1, 1, 0, 1], [0, 0, 1, 1]], "size": 64}}})");
    engine.assetLibrary().load(path("dots.json"));
    const auto& pixels = engine.assets().texture("coin")->pixels();
    // Pixels lie row by row, four bytes each: (32, 2) starts at byte (2 * 64 + 32) * 4 = 640. The
    // cast makes the sum a size_t before it is used as an index.
    auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
    EXPECT_EQ(std::vector<int>(at(32, 32), at(32, 32) + 4), (std::vector<int>{255, 255, 0, 255}));
    // Two pixels below the top edge, on the middle column, is still inside the rim.
    EXPECT_EQ(std::vector<int>(at(32, 2), at(32, 2) + 4), (std::vector<int>{0, 0, 255, 255}));
    // In the corner only the alpha byte is checked, as the colour of a fully clear pixel does not
    // show.
    EXPECT_EQ(at(0, 0)[3], 0);
    write("round.json", R"({"textures": {"coin": {"kind": "round"}}})");
    EXPECT_EQ(buildError(R"({"name": "S", "assets": ["D/round.json"]})"),
              placed("D/scene.json: assets[0]: D/round.json: textures.coin.kind: expected solid, checker, stripes, "
                     "gradient, noise or disc, got \"round\""));
}

TEST_F(SceneFiles, MissingSceneListSaysWhereItLookedAndWhereToStart) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it is detached before the test ends, and before the
    // ASSERT below that could return early.
    int sink = core::log::attachSink([&](const core::LogLine& l) {
        if (l.level == core::LogLevel::Error) errors.push_back(l.message);
    });
    // SetUp makes the folder but no scenes/ in it. A missing list is reported by the false result
    // and one logged error, not by an exception.
    EXPECT_FALSE(engine.scenes().readBuildList(dir / "scenes/build.json"));
    core::log::detachSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              placed("no scene list at D/scenes/build.json: start snackbox from the folder that holds scenes/, "
                     "prefabs/ and assets/ (cd there first)"));
}

// Follows which materials are present as scenes replace each other. Each asset file defines one
// material of nearly the same name, so the list of materials shows which files are held.
TEST_F(SceneFiles, AssetFilesLiveAsLongAsAScene) {
    write("a.json", R"({"materials": {"a": {}}})");
    write("b.json", R"({"materials": {"b": {}}})");
    write("shared.json", R"({"materials": {"shared": {}}})");
    write("t.json", R"({"materials": {"t": {}}})");
    // The template lists t.json itself, so a scene that uses the template gets the material "t"
    // without naming its file.
    write(
        "tmpl.json",
        placed(
            R"({"name": "T", "assets": ["D/t.json"], "components": [{"type": "MeshRenderer", "material": {"asset": "t"}}]})"));
    write(
        "a_scene.json",
        placed(
            R"({"name": "A", "assets": ["D/a.json", "D/shared.json"], "objects": [{"name": "P", "prefab": "D/tmpl.json"}]})"));
    write("b_scene.json", placed(R"({"name": "B", "assets": ["D/b.json", "D/shared.json"]})"));
    // The assets listed here are fine and the load fails on the object, whose name is a number.
    // Afterwards "t" must not be left behind, while "b" must stay because the running scene B uses
    // it too.
    write("broken.json", placed(R"({"name": "C", "assets": ["D/b.json", "D/t.json"], "objects": [{"name": 1}]})"));
    // Here the third asset file clashes with the second over "red", so "a" and "red", which come
    // from files before the clash, must not remain either.
    write("twice.json", placed(R"({"name": "D", "assets": ["D/a.json", "D/colours.json", "D/colours_again.json"]})"));
    auto& assets = engine.assets();
    // Lists the materials present in the fixed order of the loop, separated by spaces, so the
    // expected strings do not depend on the order of loading.
    auto present = [&] {
        std::string names;
        for (const char* n : {"a", "b", "shared", "t", "red"})
            if (assets.material(n)) names += std::string(names.empty() ? "" : " ") + n;
        return names;
    };

    ASSERT_TRUE(engine.scenes().loadFile(path("a_scene.json")));
    EXPECT_EQ(present(), "a shared t");  // t through the template
    auto shared = assets.material("shared");
    ASSERT_TRUE(engine.scenes().loadFile(path("b_scene.json")));
    EXPECT_EQ(present(), "b shared");
    EXPECT_EQ(assets.material("shared"), shared);  // kept, not read again

    // Failed loads leave the running scene's files, and only those.
    EXPECT_FALSE(engine.scenes().loadFile(path("broken.json")));
    EXPECT_FALSE(engine.scenes().loadFile(path("twice.json")));
    EXPECT_EQ(present(), "b shared");
    // A failed load must not change the scene either: B is still the active one.
    EXPECT_EQ(engine.activeSceneName(), "B");

    // The template is cached; its asset file comes back with it.
    ASSERT_TRUE(engine.scenes().loadFile(path("a_scene.json")));
    EXPECT_EQ(present(), "a shared t");
}

}  // namespace
