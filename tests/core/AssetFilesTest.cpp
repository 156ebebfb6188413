/*
 * Writes small scene and asset files into a temporary directory and checks what the scene loader
 * makes of them: the exact error text for bad model and sky entries, the resulting renderer and
 * sky for good ones. Test strings write D/ for that directory, and `placed` puts the real path
 * into the files and the expected messages alike, so the two can be compared. buildError leaves
 * its files on disk, and tests that need live objects go on to load the scene.json it wrote.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/EngineHost.h"
#include "core/MeshRenderer.h"
#include "core/SceneLoader.h"

namespace {

// Asset files with models and skies. Model assets are checked at load for
// their file only; what is inside is the front end's business, so a file of
// any bytes loads here.
class AssetFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("snackbox-assets-" + std::to_string(::getpid()));
    core::EngineHost engine;

    void SetUp() override {
        // Clears what an earlier, interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "cup.glb") << "not decoded here";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string placed(std::string text) const {
        // Each pass searches from the start again until no "D/" is left, so the directory's own
        // path must not contain "D/".
        for (std::size_t at; (at = text.find("D/")) != std::string::npos;) text.replace(at, 2, dir.string() + "/");
        return text;
    }
    // Builds a scene of one object with `renderer` over an asset file `assets`; the error, or "".
    std::string buildError(const std::string& assets, const std::string& renderer) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before build reads it. The same holds for scene.json below.
        std::ofstream(dir / "models.json") << placed(assets);
        std::ofstream(dir / "scene.json") << placed(R"({"name": "S", "assets": ["D/models.json"],
            "objects": [{"name": "Cup", "components": [)" +
                                                    renderer + "]}]}");
        try {
            engine.scenes().build((dir / "scene.json").string());
        } catch (const core::SceneFileError& e) {
            // Only the loader's own error type becomes text; another exception would escape and
            // fail the test.
            return e.what();
        }
        return "";
    }
};

TEST_F(AssetFiles, ModelErrorsNameTheAssetFileAndTheField) {
    const std::string renderer = R"({"type": "MeshRenderer", "mesh": "cylinder", "model": {"asset": "cup"}})";
    // Errors name the chain of files, from the scene through its first asset entry to the field at
    // fault. Errors in the scene itself, as in the last two cases, lack the asset part.
    const std::string at = "D/scene.json: assets[0]: D/models.json: ";
    const struct {
        std::string assets, renderer, error;
    } cases[] = {
        {R"({"models": {"cup": {"file": "D/cup.glb"}}})", renderer, ""},
        {R"({"models": {"cup": {"file": "D/mug.glb"}}})", renderer,
         at + "models.cup.file: expected an existing file, got \"D/mug.glb\""},
        {R"({"models": {"cup": {"file": "D/"}}})", renderer,
         at + "models.cup.file: expected an existing file, got \"D/\""},
        {R"({"models": {"cup": {}}})", renderer, at + "models.cup.file: expected the model's .glb file, got null"},
        {R"({"models": {"cup": {"file": 3}}})", renderer, at + "models.cup.file: expected a string, got 3"},
        {R"({"models": {"cup": {"file": "D/cup.glb", "scale": 2}}})", renderer,
         at + "models.cup.scale: expected a known key, got \"scale\""},
        {R"({"models": {"cup": {"file": "D/cup.glb"}}})", R"({"type": "MeshRenderer", "model": {"asset": "mug"}})",
         "D/scene.json: objects[0].components[0].model.asset: expected a known model, got \"mug\""},
        {R"({"models": {"cup": {"file": "D/cup.glb"}}})", R"({"type": "MeshRenderer", "model": "cup"})",
         "D/scene.json: objects[0].components[0].model: expected {\"asset\": NAME} naming a model, got \"cup\""},
    };
    // The first case is a valid pair that must give "", which shows that the other errors come
    // from the changed field alone.
    for (const auto& c : cases) EXPECT_EQ(buildError(c.assets, c.renderer), placed(c.error)) << c.assets << c.renderer;
}

TEST_F(AssetFiles, ARendererKeepsItsMeshBesideTheModelAndClonesShareTheModel) {
    ASSERT_EQ(buildError(R"({"models": {"cup": {"file": "D/cup.glb"}}})",
                         R"({"type": "MeshRenderer", "mesh": "cylinder", "model": {"asset": "cup"}})"),
              "");
    // Loads the file buildError has just written, this time to have the object in the engine.
    engine.scenes().loadFile((dir / "scene.json").string());
    auto* renderer = engine.findPath("Cup")->getComponent<core::MeshRenderer>();
    ASSERT_NE(renderer->model, nullptr);
    EXPECT_EQ(renderer->model->file, placed("D/cup.glb"));
    EXPECT_EQ(renderer->model->assetFile, placed("D/models.json"));
    EXPECT_EQ(renderer->mesh, core::MeshShape::Cylinder);
    auto& copy = engine.clone(*engine.findPath("Cup"));
    // Compares pointers: the clone refers to the same model object, not to an equal copy.
    EXPECT_EQ(copy.getComponent<core::MeshRenderer>()->model, renderer->model);
}

TEST_F(AssetFiles, SkyFogDefaultsToTheBottomColourAndMustEndBeyondItsStart) {
    const std::string renderer = R"({"type": "MeshRenderer"})";
    const std::string at = "D/scene.json: assets[0]: D/models.json: skies.s.";
    // The end must be strictly greater than the start, so 5 and 5 fail. The last case gives no
    // end, and its start of 100 is checked against the default of 90.
    const struct {
        std::string assets, error;
    } cases[] = {
        {R"({"skies": {"s": {"bottom": [1, 0, 0], "fogStart": 5, "fogEnd": 6}}})", ""},
        {R"({"skies": {"s": {"fogStart": 5, "fogEnd": 5}}})",
         at + "fogEnd: expected a distance beyond fogStart (5), got 5"},
        {R"({"skies": {"s": {"fogStart": 100}}})", at + "fogStart: expected a distance before fogEnd (90), got 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(buildError(c.assets, renderer), placed(c.error)) << c.assets;
    // The last case left a faulty models.json on disk, so the good one is written again before
    // loading.
    buildError(cases[0].assets, renderer);
    engine.scenes().loadFile((dir / "scene.json").string());
    auto sky = engine.assets().sky("s");
    ASSERT_NE(sky, nullptr);
    // The entry names no fog colour, so the bottom colour [1, 0, 0] is taken, with alpha filled in
    // as 1.
    EXPECT_EQ(sky->fogColor, (core::Color{1, 0, 0, 1}));
}

}  // namespace
