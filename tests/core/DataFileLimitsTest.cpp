// Broken and hostile data files: each is one error line naming the file and
// the JSON path, loads nothing, and never crashes, however deep or large.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/JsonFile.h"
#include "core/Log.h"
#include "harness/FileRemoteConfig.h"
#include "core/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

// The count must not be negative, since the cast for the reservation would turn it into a huge
// size. Zero gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Objects nested `depth` deep through "children".
std::string nestedObjects(int depth) {
    // Each step opens an object and an array, so the JSON nesting grows by two per step: a depth
    // of 1 gives one object whose children list holds the leaf.
    return repeat("{\"name\": \"n\", \"children\": [", depth) + "{\"name\": \"leaf\"}" + repeat("]}", depth);
}

// The brackets balance, so the text is valid JSON at whatever depth: 3 gives [[[]]]. Only the
// depth can be the reason for a refusal.
std::string deepArray(int depth) { return repeat("[", depth) + repeat("]", depth); }

// The text goes in as it is, so the caller passes finished JSON, with commas between objects if
// there are several.
std::string sceneWith(const std::string& objects) { return "{\"name\": \"S\", \"objects\": [" + objects + "]}"; }

// Gives each test a folder of its own and gathers the engine's error lines while it runs. A test
// writes a file with put, hands its path to a loader, and then calls expectOneError, which also
// empties the list for the next case.
class DataFileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("snackbox-limits-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // The sink holds a pointer to this fixture, so it has to be detached before the fixture
        // goes away. Lines below the error level are not counted.
        sink_ = core::log::attachSink([this](const core::LogLine& l) {
            if (l.level == core::LogLevel::Error) errors_.push_back(l.message);
        });
    }
    void TearDown() override {
        core::log::detachSink(sink_);
        fs::remove_all(dir_);
    }
    // Replaces a file of the same name, which lets a loop reuse one name for all its cases. The
    // name may contain a folder, which is created on the way.
    std::string put(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any loader opens the path.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // The one error line, checked to hold every piece and to stay short
    // enough to read.
    void expectOneError(const std::vector<std::string>& pieces, const std::string& label) {
        // Must come before errors_[0] is read: on a wrong count it leaves this helper, so an empty
        // list is never indexed.
        ASSERT_EQ(errors_.size(), 1u) << label;
        const std::string& line = errors_[0];
        for (auto& piece : pieces) EXPECT_NE(line.find(piece), std::string::npos) << label << ": " << line;
        // Some inputs run to 200,000 characters, so a message that quoted the whole value or the
        // whole path would fail here.
        EXPECT_LT(line.size(), 1500u) << label;
        errors_.clear();
    }

    core::EngineHost engine_;
    fs::path dir_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(DataFileLimitsTest, BrokenScenesTemplatesAndAssetsAreRefusedWithFileAndPath) {
    // Holds 60,001 numbers in about 180 KB but is only one level deep, so it must be refused for
    // its shape and not for its nesting.
    const std::string bigList = "[" + repeat("1, ", 60000) + "1]";
    // Writing a file inside it makes folder.json a folder, which the last case then names as an
    // asset file.
    put("folder.json/inside", "");
    // The template and asset files are written before the cases because scenes refer to them by
    // full path. Their errors must name these files, not the scene that led to them.
    put("deep_template.json", nestedObjects(10000));
    put("deep_assets.json", "{\"textures\": {\"t\": {\"colors\": " + deepArray(100000) + "}}}");
    // One scene text and the parts its error line must contain. For deep nesting only the start of
    // the path is listed. The number 1e400 is too large even for a double. The button's object has
    // two components, so only indexes 0 and 1 exist and 4 is refused.
    struct Case {
        const char* label;
        std::string scene;
        std::vector<std::string> pieces;
    } cases[] = {
        {"objects nested 10,000 deep",
         sceneWith(nestedObjects(10000)),
         {"nesting.json: objects[0].children[0].children[0]", "nested deeper than 128 levels"}},
        {"a field holding an array nested 100,000 deep",
         sceneWith("{\"name\": \"A\", \"components\": [{\"type\": \"BoxCollider\", \"size\": " + deepArray(100000) +
                   "}]}"),
         {"nesting.json: objects[0].components[0].size", "nested deeper than 128 levels"}},
        {"a field holding a 180 KB array",
         sceneWith("{\"name\": \"A\", \"components\": [{\"type\": \"BoxCollider\", \"size\": " + bigList + "}]}"),
         {"nesting.json: objects[0].components[0].size: expected", "got [1, 1, 1"}},
        {"a position out of range",
         sceneWith("{\"name\": \"A\", \"position\": [0, 1e400, 0]}"),
         {"nesting.json: objects[0].position[1]: the number 1e400 is out of range (line 1, column"}},
        {"a template nested 10,000 deep",
         sceneWith("{\"name\": \"A\", \"prefab\": \"" + (dir_ / "deep_template.json").string() + "\"}"),
         {"deep_template.json: children[0].children[0]", "nested deeper than 128 levels"}},
        {"an asset file nested 100,000 deep",
         "{\"name\": \"S\", \"assets\": [\"" + (dir_ / "deep_assets.json").string() + "\"]}",
         {"deep_assets.json: textures.t.colors[0][0]", "nested deeper than 128 levels"}},
        {"a button target's index past the object's components",
         sceneWith("{\"name\": \"A\", \"components\": [{\"type\": \"UIRect\"}, {\"type\": \"UIButton\", \"onClick\": "
                   "[{\"target\": {\"ref\": \"A\", \"index\": 4}, \"type\": \"UIRect\", \"method\": \"m\"}]}]}"),
         {"nesting.json: objects[0].components[1].onClick[0].target.index: expected an index below the 2 components",
          "got 4"}},
        {"a whole number too large for its field",
         sceneWith("{\"name\": \"A\", \"components\": [{\"type\": \"UIText\", \"fontSize\": 99999999999}]}"),
         {"nesting.json: objects[0].components[0].fontSize: expected an integer that fits the field, got 99999999999"}},
        {"an asset path that is a folder",
         "{\"name\": \"S\", \"assets\": [\"" + (dir_ / "folder.json").string() + "\"]}",
         {"folder.json: is a folder, not a file"}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file and uses the same engine, so a refused scene must
        // also leave nothing behind that disturbs the next one.
        std::string file = put("nesting.json", c.scene);
        EXPECT_FALSE(engine_.scenes().loadFile(file)) << c.label;
        // A refusal has to leave no object at all, not even those that come before the fault in
        // the file.
        EXPECT_TRUE(engine_.roots().empty()) << c.label;
        expectOneError(c.pieces, c.label);
    }
}

// Faults the parser or a reader would pass over without a word: a number no
// float holds (it became infinity), a key given twice (the last one won) and
// a key the reader does not know (it was skipped).
TEST_F(DataFileLimitsTest, ValuesThatWouldLoadWrongAreRefusedWithFileAndField) {
    // Wraps a single component in an object, which is why the paths expected for these cases begin
    // with objects[0].components[0].
    auto component = [](const std::string& body) {
        return sceneWith("{\"name\": \"A\", \"components\": [" + body + "]}");
    };
    // The numbers here fit a double but not a float, whose largest value is about 3.4e38, so
    // -3.5e38 is only just outside. Messages quote a number as it was written, hence 1E+39 with
    // its capital letter. The first case holds two bad numbers, and only the one at index 0 may be
    // reported.
    struct Case {
        const char* label;
        std::string scene;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a position beyond a float",
         sceneWith("{\"name\": \"A\", \"position\": [1e39, -1e39, 0]}"),
         {"silent.json: objects[0].position[0]: the number 1e39 is beyond the range of a float"}},
        {"a rotation beyond a float",
         sceneWith("{\"name\": \"A\", \"rotation\": [0, 0, -3.5e38]}"),
         {"silent.json: objects[0].rotation[2]: the number -3.5e38 is beyond the range of a float"}},
        {"a scale beyond a float",
         sceneWith("{\"name\": \"A\", \"scale\": [1, 1E+39, 1]}"),
         {"silent.json: objects[0].scale[1]: the number 1E+39 is beyond the range of a float"}},
        {"a size beyond a float",
         component("{\"type\": \"UIRect\", \"size\": [1e39, 10]}"),
         {"silent.json: objects[0].components[0].size[0]: the number 1e39"}},
        {"a colour beyond a float",
         component("{\"type\": \"UIImage\", \"color\": [1, 1, 1, 4e38]}"),
         {"silent.json: objects[0].components[0].color[3]: the number 4e38"}},
        {"a number field beyond a float",
         component("{\"type\": \"Camera\", \"fieldOfView\": 1e300}"),
         {"silent.json: objects[0].components[0].fieldOfView: the number 1e300"}},
        {"an object key given twice",
         sceneWith("{\"name\": \"A\", \"active\": true, \"active\": false}"),
         {"silent.json: objects[0].active: the key \"active\" is given twice"}},
        {"a component key given twice",
         component("{\"type\": \"UIRect\", \"size\": [1, 1], \"size\": [2, 2]}"),
         {"silent.json: objects[0].components[0].size: the key \"size\" is given twice"}},
        {"a scene key given twice",
         "{\"name\": \"S\", \"name\": \"T\"}",
         {"silent.json: name: the key \"name\" is given twice"}},
        {"an asset reference with another key",
         component("{\"type\": \"UIImage\", \"sprite\": {\"asset\": \"white\", \"tint\": 1}}"),
         {"silent.json: objects[0].components[0].sprite: expected {\"asset\": NAME}", "\"tint\""}},
        {"a sky with another key",
         "{\"name\": \"S\", \"sky\": {\"asset\": \"day\", \"top\": [1, 1, 1]}}",
         {"silent.json: sky: expected {\"asset\": NAME}", "\"top\""}},
    };
    for (const auto& c : cases) {
        std::string file = put("silent.json", c.scene);
        EXPECT_FALSE(engine_.scenes().loadFile(file)) << c.label;
        EXPECT_TRUE(engine_.roots().empty()) << c.label;
        expectOneError(c.pieces, c.label);
    }
    // The scenes entry has the usual form, so the unknown key alone must cause the refusal.
    std::string list = put("build.json", "{\"scenes\": [\"scenes/launcher.json\"], \"extra\": true}");
    EXPECT_FALSE(engine_.scenes().readBuildList(list));
    expectOneError({"build.json: extra: expected a scene list key (scenes), got \"extra\""}, "scene list key");
}

TEST_F(DataFileLimitsTest, SceneListAndRemoteConfigurationAreRefusedToo) {
    std::string list = put("build.json", "{\"scenes\": " + deepArray(100000) + "}");
    EXPECT_FALSE(engine_.scenes().readBuildList(list));
    expectOneError({"build.json: scenes[0][0]", "nested deeper than 128 levels"}, "scene list");

    // The same shape as remote configuration, the one input from outside.
    std::string remote = put("remote.json", "{\"RemoveAds\": " + deepArray(100000) + "}");
    // The engine takes over the service, and the reference it returns is used for both fetches
    // below.
    auto& config = engine_.addService<core::RemoteConfig>(std::make_unique<core::FileRemoteConfig>(remote, false));
    config.fetch({}, {});
    // A frame runs before the check, so the test holds whether the error is logged during the
    // fetch or by the frame after it.
    engine_.runFrame(1.0f / 60);
    expectOneError({"remote configuration", "remote.json: RemoveAds", "nested deeper than 128 levels"}, "remote");

    // Rewrites the file under the same service, so the second fetch has to read it again. The
    // value is shallow, valid JSON but not a boolean, and its 200,000 characters must be cut short
    // in the message.
    put("remote.json", "{\"RemoveAds\": " + std::string("[\"") + std::string(200000, 'x') + "\"]}");
    config.fetch({}, {});
    engine_.runFrame(1.0f / 60);
    expectOneError({"expected true or false for \"RemoveAds\", got [\"xxx"}, "remote, long value");
}

TEST(JsonText, NestingUpToTheLimitParsesAndSyntaxErrorsSayWhere) {
    nlohmann::json j;
    std::string why;
    // The limit itself is still allowed, and one level more is refused.
    EXPECT_TRUE(core::parseJsonText(deepArray(core::kMaxJsonDepth), "t", j, why)) << why;
    EXPECT_FALSE(core::parseJsonText(deepArray(core::kMaxJsonDepth + 1), "t", j, why));
    EXPECT_FALSE(core::parseJsonText("{\"a\": [1,\n 2, x]}", "t.json", j, why));
    EXPECT_NE(why.find("t.json: a[2]: not valid JSON"), std::string::npos) << why;
    EXPECT_NE(why.find("line 2"), std::string::npos) << why;
}

}  // namespace
