#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/EngineHost.h"
#include "harness/FileRemoteConfig.h"
#include "harness/RecordingUrlOpener.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "core/Settings.h"
#include "core/SettingsSqlite.h"
#include "core/UIButton.h"

namespace {

// One start of the app on a device whose settings live in `dataDir`.
struct AppRun {
    core::EngineHost engine;
    explicit AppRun(const std::filesystem::path& dataDir) {
        // Settings are put in place before the services and the scene, so both see what an earlier
        // run stored.
        engine.setSettings(
            std::make_unique<core::Settings>(core::openSqliteSettingsBackend(dataDir / "settings.sqlite")));
        core::ServiceOptions options;
        // With manual remote config a fetch completes just when the test reports it.
        options.remoteConfigManual = true;
        options.adsAutomatic = false;
        core::installServices(engine, std::move(options));
        EXPECT_TRUE(engine.scenes().readBuildList("scenes/build.json"));
        EXPECT_TRUE(engine.scenes().loadBuildIndex(0));
    }
    void frame() { engine.runFrame(1.0f / 60); }
    bool crossPromoShown() { return engine.findPath("Canvas/CrossPromo")->activeSelf(); }
};

}  // namespace

TEST(RemoteFlagTest, AStoredTrueHidesTheCrossPromotionFromTheFirstFrameOfTheNextStart) {
    // The process id keeps parallel test runs out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("snackbox-shell-remote-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        AppRun first(dir);
        first.frame();
        EXPECT_TRUE(first.crossPromoShown());
        EXPECT_FALSE(first.engine.settings().hasKey("RemoveAds"));
        auto* remote = core::FileRemoteConfig::find(first.engine);
        remote->setValue("hide_cross_promo", true);
        // The value is set first, then the fetch is reported complete; the next frame must show
        // the stored key and the hidden control.
        remote->reportCompletion();
        first.frame();
        EXPECT_EQ(first.engine.settings().getInt("RemoveAds"), 1);
        EXPECT_FALSE(first.crossPromoShown());
    }
    {
        // The first run's engine is gone by now, so the flag can reach this one just through the
        // settings file.
        AppRun second(dir);
        second.frame();  // no fetch has completed in this run
        EXPECT_FALSE(second.crossPromoShown());
    }
    // Both runs have ended, so no engine still uses the database.
    std::filesystem::remove_all(dir);
}

TEST(CrossPromoTest, ItsControlOpensThePromotedLink) {
    core::EngineHost engine;
    core::installServices(engine);
    ASSERT_TRUE(engine.scenes().loadFile("scenes/launcher.json"));
    engine.runFrame(1.0f / 60);
    ASSERT_TRUE(engine.findPath("Canvas/CrossPromo")->getComponent<core::UIButton>()->click());
    auto& opener = static_cast<core::RecordingUrlOpener&>(engine.service<core::UrlOpener>());
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/snackbox/more-games"}));
}
