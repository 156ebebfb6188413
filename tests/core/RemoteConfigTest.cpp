/*
 * Tests a remote config service that takes boolean keys from a JSON file. The fixture names a
 * temporary file, installs the service in an engine and gathers its responses and the logged
 * errors. A test subscribes before it fetches, then runs a frame, since the response arrives
 * during a frame and not inside fetch. In manual mode the response also waits for
 * reportCompletion.
 */
#include "harness/FileRemoteConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/LogSinks.h"
#include "core/EngineHost.h"
#include "core/Log.h"

namespace {

namespace fs = std::filesystem;

class RemoteConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        file = fs::temp_directory_path() / ("snackbox-remote-" + std::to_string(getpid()) + ".json");
        sink = core::log::attachSink([this](const core::LogLine& l) {
            if (l.level == core::LogLevel::Error) errors.push_back(l.message);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be detached before the fixture goes away.
        core::log::detachSink(sink);
        fs::remove(file);
    }
    core::FileRemoteConfig& install(bool manual = false) {
        auto& config =
            engine.addService<core::RemoteConfig>(std::make_unique<core::FileRemoteConfig>(file.string(), manual));
        config.subscribeFetchCompleted([this](const core::RemoteConfigResponse& r) { responses.push_back(r); });
        return *core::FileRemoteConfig::find(engine);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // fetch reads it.
    void write(const std::string& text) { std::ofstream(file) << text; }

    core::EngineHost engine;
    fs::path file;
    int sink = 0;
    std::vector<std::string> errors;
    std::vector<core::RemoteConfigResponse> responses;
};

TEST_F(RemoteConfigFixture, FetchReadsTheFileAndCompletesInTheNextFrame) {
    write(R"({"hideCrossPromo": true, "other": false})");
    auto& config = install();
    config.fetch({}, {});
    EXPECT_TRUE(responses.empty());
    engine.runFrame(1 / 60.0f);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].succeeded);
    EXPECT_TRUE(config.getBool("hideCrossPromo", false));
    EXPECT_FALSE(config.getBool("other", true));
    EXPECT_TRUE(config.getBool("absent", true));
    // A second frame shows that one fetch gives just one response.
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteConfigFixture, MalformedFileCompletesWithNoKeysAndOneErrorLine) {
    // In turn: cut off, an array in place of an object, a number beside a valid key, and empty
    // text. In the third, hideCrossPromo is true in the file yet must read as the default false,
    // so one bad value discards the good one too.
    const char* bad[] = {"{\"hideCrossPromo\": tru", "[true]", "{\"hideCrossPromo\": true, \"n\": 1}", ""};
    for (const char* text : bad) {
        errors.clear();
        responses.clear();
        write(text);
        core::EngineHost scoped;  // a fresh service each time
        auto& config = scoped.addService<core::RemoteConfig>(std::make_unique<core::FileRemoteConfig>(file.string()));
        config.subscribeFetchCompleted([this](const core::RemoteConfigResponse& r) { responses.push_back(r); });
        config.fetch({}, {});
        scoped.runFrame(1 / 60.0f);
        ASSERT_EQ(responses.size(), 1u) << text;
        EXPECT_FALSE(responses[0].succeeded);
        EXPECT_EQ(responses[0].keys, 0);
        EXPECT_FALSE(config.getBool("hideCrossPromo", false)) << text;
        EXPECT_EQ(errors.size(), 1u) << text;
    }
    fs::remove(file);
    errors.clear();
    responses.clear();
    auto& config = install();
    config.fetch({}, {});
    engine.runFrame(1 / 60.0f);
    EXPECT_EQ(responses.size(), 1u);
    EXPECT_EQ(errors.size(), 1u);  // a missing file too
}

TEST_F(RemoteConfigFixture, ManualModeCompletesOnlyWhenTold) {
    write(R"({"hideCrossPromo": false})");
    auto& config = install(true);
    config.fetch({}, {});
    engine.runFrame(1 / 60.0f);
    EXPECT_TRUE(responses.empty());
    // The file says false, so reading true below shows that the value set by hand wins.
    config.setValue("hideCrossPromo", true);
    config.reportCompletion();
    engine.runFrame(1 / 60.0f);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(config.getBool("hideCrossPromo", false));
    EXPECT_EQ(config.fetchRequests(), 1);
}

TEST(RemoteConfigDefaults, BundledFileHoldsNoKeys) {
    core::EngineHost engine;
    auto& config = engine.addService<core::RemoteConfig>(std::make_unique<core::FileRemoteConfig>());
    bool done = false;
    // done starts false, so the test also fails if no response comes.
    config.subscribeFetchCompleted([&](const core::RemoteConfigResponse& r) { done = r.succeeded && r.keys == 0; });
    config.fetch({}, {});
    engine.runFrame(1 / 60.0f);
    EXPECT_TRUE(done);
}

}  // namespace
