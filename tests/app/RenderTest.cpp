// Renders small scenes offscreen (the test environment selects SDL's
// offscreen video driver) and checks known pixels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/AdLayout.h"
#include "app/GlDrivers.h"
#include "app/OffscreenRenderer.h"
#include "app/SceneRenderer.h"
#include "app/ScreenBlit.h"
#include "app/TextureCache.h"
#include "core/LogSinks.h"
#include "core/Camera.h"
#include "core/EngineHost.h"
#include "core/Light.h"
#include "core/Log.h"
#include "core/MeshRenderer.h"
#include "core/SceneLoader.h"
#include "harness/Services.h"
#include "harness/SimulatedAdSdk.h"
#include "core/UIRect.h"
#include "core/UIText.h"

namespace {

using Rgb = std::array<int, 3>;

// Within a couple of steps per channel of the expected colour (0..1 floats).
void expectColour(const app::Picture& picture, int x, int y, Rgb expected, const char* what) {
    auto p = picture.at(x, y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], expected[c], 3) << what << " channel " << c << " at " << x << "," << y;
}

Rgb bytes(float r, float g, float b) {
    return {int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255))};
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 360, kHeight = 640;  // half the reference screen: UI scales by 0.5

    void SetUp() override {
        core::installServices(engine);
        ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/render_scene.json"));
        engine.feedInput().setScreenSize({kWidth, kHeight});
        engine.runFrame(1.0f / 60);
        app::keepGlDriversLoaded();
    }

    core::EngineHost engine;
    app::OffscreenRenderer renderer{kWidth, kHeight};
};

TEST_F(RenderTest, BackgroundLitCubeAndPanelLandWhereTheSceneSaysAndKeepTheirColours) {
    // No ambient light: the face turned to the sun gets the sun's share, added up in linear terms.
    auto* light = engine.findPath("Light")->getComponent<core::Light>();
    light->ambientSky = light->ambientGround = {0, 0, 0, 1};
    app::Picture picture = renderer.render(engine);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    expectColour(picture, kWidth - 3, 2, bytes(0.1f, 0.2f, 0.3f), "background in the bottom-right corner");

    // The light shines along +z onto the face turned to the camera: full diffuse.
    core::Vec3 centre = core::Camera::main()->worldToScreenPoint({0, 0, 0});
    float sun = std::sqrt(app::SceneRenderer::kSunShare);
    expectColour(picture, int(centre.x), int(centre.y), bytes(0.9f * sun, 0.45f * sun, 0.1f * sun), "lit cube face");

    // Panel: reference rect x 40..360, y 1040..1240, here at half scale; above the label.
    expectColour(picture, 30, 610, bytes(0.2f, 0.8f, 0.3f), "UI panel");
}

// A squash or a shake changes only the picture: the drawn cube moves while its
// transform, and the camera's screen points, stay where the rules see them.
TEST_F(RenderTest, DrawAdjustmentAndShakeMoveThePictureOnly) {
    core::Camera& camera = *core::Camera::main();
    core::Vec3 centre = camera.worldToScreenPoint({0, 0, 0});
    auto* light = engine.findPath("Light")->getComponent<core::Light>();
    light->ambientSky = light->ambientGround = {0, 0, 0, 1};
    float sun = std::sqrt(app::SceneRenderer::kSunShare);
    Rgb background = bytes(0.1f, 0.2f, 0.3f), lit = bytes(0.9f * sun, 0.45f * sun, 0.1f * sun);
    auto& cube = *engine.findPath("Cube")->getComponent<core::MeshRenderer>();

    cube.drawAdjust = glm::translate(core::Mat4(1), core::Vec3(1.2f, 0, 0));
    expectColour(renderer.render(engine), int(centre.x), int(centre.y), background, "cube drawn aside");
    expectColour(renderer.render(engine), int(camera.worldToScreenPoint({1.2f, 0, 0}).x), int(centre.y), lit,
                 "cube where it is drawn");
    cube.drawAdjust = core::Mat4(1);

    camera.drawShake = {0, 30, 0};
    expectColour(renderer.render(engine), int(centre.x), int(centre.y), background, "cube with the view turned");
    EXPECT_EQ(camera.worldToScreenPoint({0, 0, 0}), centre);
    camera.drawShake = {0, 0, 0};
    expectColour(renderer.render(engine), int(centre.x), int(centre.y), lit, "cube at rest");
}

TEST_F(RenderTest, LabelDrawsGlyphsInsideItsRect) {
    app::Picture picture = renderer.render(engine);
    // Label: reference x 40..360, y 1040..1120 -> here 20..180, 520..560.
    int white = 0;
    for (int y = 520; y < 560; ++y)
        for (int x = 20; x < 180; ++x) {
            auto p = picture.at(x, y);
            if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
        }
    EXPECT_GT(white, 50);
}

TEST_F(RenderTest, ParticlesFaceTheCameraInTheirOwnColour) {
    app::Picture picture = renderer.render(engine);
    core::Vec3 spark = core::Camera::main()->worldToScreenPoint({1, -1.5f, 0});
    expectColour(picture, int(spark.x), int(spark.y), bytes(1, 0, 1), "particle");
    // Half a unit wide: its edge lies a quarter unit out, about 28 pixels at this distance.
    expectColour(picture, int(spark.x) + 40, int(spark.y), bytes(0.1f, 0.2f, 0.3f), "beside the particle");
}

TEST_F(RenderTest, OutlineRingsTheGlyphsAndTheShadowDarkensBelowThem) {
    // Caption: reference x 60..660, y 100..220 -> here 30..330, 50..110.
    auto count = [](const app::Picture& picture, auto&& match) {
        int n = 0;
        for (int y = 40; y < 115; ++y)
            for (int x = 25; x < 335; ++x)
                if (match(picture.at(x, y))) ++n;
        return n;
    };
    auto red = [](auto p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    auto dark = [](auto p) { return p[0] < 15 && p[1] < 30 && p[2] < 45; };
    app::Picture styled = renderer.render(engine);
    EXPECT_GT(count(styled, red), 200) << "outline";
    EXPECT_GT(count(styled, dark), 50) << "shadow";

    auto* caption = engine.findPath("Canvas/Caption")->getComponent<core::UIText>();
    caption->outline = 0;
    caption->shadow = {0, 0};
    app::Picture plain = renderer.render(engine);
    EXPECT_EQ(count(plain, red), 0);
    EXPECT_EQ(count(plain, dark), 0);
}

TEST_F(RenderTest, FaceTurnedFromTheLightGetsOnlyAmbient) {
    engine.findPath("Light")->transform().setLocalEulerAngles({0, 180, 0});
    auto* light = engine.findPath("Light")->getComponent<core::Light>();
    light->ambientSky = light->ambientGround = {0.5f, 0.5f, 0.5f, 1};
    light->rim = 0;
    app::Picture picture = renderer.render(engine);
    core::Vec3 centre = core::Camera::main()->worldToScreenPoint({0, 0, 0});
    expectColour(picture, int(centre.x), int(centre.y), bytes(0.9f * 0.5f, 0.45f * 0.5f, 0.1f * 0.5f), "unlit face");
}

TEST_F(RenderTest, AModelDrawsInPlaceOfTheMeshInItsColoursTimesTheMaterials) {
    auto model = std::make_shared<core::Model>();
    model->name = "two_parts";
    model->file = "tests/fixtures/model_two_parts.glb";
    core::GameObject* cube = engine.findPath("Cube");
    core::Vec3 centre = core::Camera::main()->worldToScreenPoint({0, 0, -0.5f});
    auto cubeFace = renderer.render(engine).at(int(centre.x), int(centre.y));
    cube->getComponent<core::MeshRenderer>()->model = model;
    // The model's quad faces +y: turned to face the camera (and the light behind it), where the cube's face was.
    cube->transform().setLocalEulerAngles({-90, 0, 0});
    app::Picture picture = renderer.render(engine);
    // Orange (0.9, 0.45, 0.1) times the quad's red times its factor (1, 0.5, 1), lit as the cube's face was.
    expectColour(picture, int(centre.x), int(centre.y), {cubeFace[0], 0, 0}, "model quad");

    // A file that does not decode: one error line naming it, and the mesh is drawn instead.
    auto broken = std::make_shared<core::Model>();
    broken->name = "broken";
    broken->file = "tests/fixtures/model_bad_accessor.glb";
    broken->assetFile = "tests/fixtures/render_assets.json";
    cube->getComponent<core::MeshRenderer>()->model = broken;
    cube->transform().setLocalEulerAngles({0, 0, 0});
    std::vector<std::string> errors;
    int sink = core::log::attachSink([&](const core::LogLine& line) {
        if (line.level == core::LogLevel::Error) errors.push_back(line.message);
    });
    picture = renderer.render(engine);
    renderer.render(engine);
    core::log::detachSink(sink);
    expectColour(picture, int(centre.x), int(centre.y), {cubeFace[0], cubeFace[1], cubeFace[2]},
                 "the cube in its place");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "tests/fixtures/render_assets.json: models.broken.file: tests/fixtures/model_bad_accessor.glb: "
              "POSITION (accessor 0) runs past the end of its buffer view");
}

// A block in front of a wall, the sun shining past it from the left, and a
// block far away in a sky whose fog is orange.
class LightTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 360, kHeight = 640;

    void SetUp() override {
        core::installServices(engine);
        ASSERT_TRUE(engine.scenes().loadFile("tests/fixtures/render_light.json"));
        engine.feedInput().setScreenSize({kWidth, kHeight});
        engine.runFrame(1.0f / 60);
        light = engine.findPath("Sun")->getComponent<core::Light>();
        app::keepGlDriversLoaded();
    }
    std::array<std::uint8_t, 4> at(const app::Picture& picture, core::Vec3 world) const {
        core::Vec3 p = core::Camera::main()->worldToScreenPoint(world);
        return picture.at(int(p.x), int(p.y));
    }

    core::EngineHost engine;
    core::Light* light = nullptr;
    app::OffscreenRenderer renderer{kWidth, kHeight};
};

TEST_F(LightTest, TheBlockShadowsTheWallAtEveryLevelThatHasShadows) {
    // The sun along (0.5, 0, 0.87): the block's shadow lands 2.25 to its right on the wall's face.
    const core::Vec3 shadowed{2.25f, 0, 3.9f}, open{-2, 1.5f, 3.9f};
    // Grey 0.8, in linear terms times the ambient (0.5 squared) and the sun's share at 0.87 of full.
    float ambient = 0.25f, sun = app::SceneRenderer::kSunShare * 0.866f;
    Rgb lit = bytes(0.8f * std::sqrt(ambient + sun), 0, 0), dark = bytes(0.8f * std::sqrt(ambient), 0, 0);
    const struct {
        app::Quality quality;
        bool shadows;
    } cases[] = {{app::Quality::High, true}, {app::Quality::Medium, false}, {app::Quality::Low, false}};
    for (const auto& c : cases) {
        renderer.setQuality(c.quality);
        app::Picture picture = renderer.render(engine);
        EXPECT_NEAR(at(picture, open)[0], lit[0], 3) << app::qualityName(c.quality);
        EXPECT_NEAR(at(picture, shadowed)[0], c.shadows ? dark[0] : lit[0], 3) << app::qualityName(c.quality);
    }
    renderer.setQuality(app::Quality::High);
    light->shadows = false;
    EXPECT_NEAR(at(renderer.render(engine), shadowed)[0], lit[0], 3) << "shadows off";
    light->shadows = true;
    light->shadowStrength = 0.5f;
    EXPECT_NEAR(at(renderer.render(engine), shadowed)[0], bytes(0.8f * std::sqrt(ambient + sun * 0.5f), 0, 0)[0], 3)
        << "half strength";
}

TEST_F(LightTest, FarThingsFadeIntoTheFogColour) {
    app::Picture picture = renderer.render(engine);
    auto far = at(picture, {0, 60, 200});
    EXPECT_NEAR(far[0], 255, 3);
    EXPECT_NEAR(far[1], 128, 3);
    EXPECT_NEAR(far[2], 64, 3);
}

TEST_F(LightTest, MultisampledAndScaledPicturesKeepTheirSizeAndColours) {
    // Turned, the block's edges cross pixels: multisampling blends them between
    // the block's green (about 98) and the wall's (about 174); without it each
    // pixel is one or the other.
    engine.findPath("Block")->transform().setLocalEulerAngles({0, 0, 30});
    light->shadows = false;  // soft shadow edges would blend too
    auto blended = [](const app::Picture& picture) {
        int n = 0;
        for (int y = 220; y < 420; ++y)
            for (int x = 80; x < 280; ++x)
                if (auto g = picture.at(x, y)[1]; g > 106 && g < 166) ++n;
        return n;
    };
    core::Vec3 centre = core::Camera::main()->worldToScreenPoint({0, 0, -0.5f});
    app::Picture plain = renderer.render(engine);
    EXPECT_EQ(blended(plain), 0);
    auto face = plain.at(int(centre.x), int(centre.y));
    const struct {
        app::RenderSettings settings;
        bool smooth;
    } cases[] = {{app::QualityGovernor::rung(0), true},
                 {{0.5f, 0, 1, 1024}, true},
                 {{0.75f, 4, 0, 1024}, true},
                 {{0.5f, 0, 0, 1024, false}, false}};
    for (const auto& c : cases) {
        renderer.setSettings(c.settings);
        app::Picture picture = renderer.render(engine);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        auto p = picture.at(int(centre.x), int(centre.y));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], face[k], 3) << "scale " << c.settings.scale;
        // Repeated rather than filtered, a scaled picture's pixels stay one colour or the other.
        EXPECT_EQ(blended(picture) > 20, c.smooth) << "scale " << c.settings.scale << " samples " << c.settings.samples;
    }
}

TEST_F(RenderTest, InterstitialCoversTheGameAndItsCloseButtonClosesIt) {
    auto* sdk = core::SimulatedAdSdk::find(engine);
    ASSERT_NE(sdk, nullptr);
    sdk->load(core::AdFormat::Interstitial, "unit");
    sdk->deliver(core::AdFormat::Interstitial, core::AdEvent::Loaded);
    engine.runFrame(1.0f / 60);
    sdk->show(core::AdFormat::Interstitial, "unit");
    ASSERT_TRUE(sdk->showing());

    app::Picture picture = renderer.render(engine);
    auto panel = picture.at(30, 610);
    EXPECT_LT(panel[1], 60) << "the UI panel is hidden behind the advert's backdrop";

    // The close button: reference rect 600..690 x 1150..1240, at half scale.
    EXPECT_TRUE(app::pressAdvert(engine, {322, 597}));
    engine.runFrame(1.0f / 60);
    EXPECT_FALSE(sdk->showing());
}

// Scenes unload their asset files, so a texture can outlive every holder but
// the cache: its GPU copy goes when the next texture is uploaded.
TEST_F(RenderTest, TextureCacheLetsGoOfTexturesNothingElseHolds) {
    app::TextureCache cache;
    auto texture = [] {
        auto t = std::make_shared<core::Texture>();
        t->size = 4;
        return t;
    };
    auto kept = texture();
    auto dropped = texture();
    GLuint keptName = cache.get(kept);
    cache.get(dropped);
    std::weak_ptr<core::Texture> watch = dropped;
    dropped.reset();
    EXPECT_FALSE(watch.expired());
    auto next = texture();
    cache.get(next);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(cache.get(kept), keptName);
}

TEST_F(RenderTest, ScreenBlitShowsThePictureUprightInItsRectangle) {
    auto fill = [](int x, int y, int w, int h, float r, float g, float b) {
        glScissor(x, y, w, h);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // The picture: right half blue, left half red above and green below (GL rows run upwards).
    app::FrameTarget picture;
    picture.resize(8, 8);
    picture.bind();
    glEnable(GL_SCISSOR_TEST);
    fill(0, 0, 8, 8, 0, 0, 1);
    fill(0, 0, 4, 8, 1, 0, 0);
    fill(0, 0, 4, 4, 0, 1, 0);
    app::FrameTarget window;
    window.resize(16, 16);
    window.bind();
    fill(0, 0, 16, 16, 0, 0, 0);
    glDisable(GL_SCISSOR_TEST);
    app::ScreenBlit blit;
    blit.draw(picture, 8, 0, 8, 8);  // the lower right quarter, at its own size
    auto pixels = window.readPixels();
    auto at = [&](int x, int rowFromTop) {
        const auto* p = &pixels[(static_cast<std::size_t>(rowFromTop) * 16 + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    struct Case {
        int x, rowFromTop;
        Rgb expected;
        const char* what;
    } cases[] = {
        {9, 14, {0, 255, 0}, "lower left of the picture"}, {9, 9, {255, 0, 0}, "upper left of the picture"},
        {14, 12, {0, 0, 255}, "right of the picture"},     {3, 12, {0, 0, 0}, "left of the rectangle"},
        {12, 3, {0, 0, 0}, "above the rectangle"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.x, c.rowFromTop), c.expected) << c.what;
}

TEST_F(RenderTest, UploadedTexturesCarryEveryMipmapLevelAsTheMeanOfTheLevelAbove) {
    // Red channel of each pixel, row 0 first; other channels constant.
    struct Case {
        int width, height;
        std::vector<int> red;
        std::vector<int> level1;  // red of level 1, row by row
    } cases[] = {
        {2, 2, {0, 100, 200, 255}, {139}},  // rounded mean
        {4, 2, {0, 0, 200, 200, 0, 0, 100, 100}, {0, 150}},
        {3, 3, {10, 20, 90, 30, 40, 90, 90, 90, 90}, {25}},  // odd last row and column left out
        {1, 4, {0, 40, 80, 120}, {20, 100}},                 // a side of one pixel is kept
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> pixels;
        for (int r : c.red) pixels.insert(pixels.end(), {static_cast<unsigned char>(r), 7, 9, 255});
        GLuint name = app::uploadRgbaTexture(pixels.data(), c.width, c.height);
        int levels = 0, w = c.width, h = c.height;
        for (;; ++levels) {
            GLint lw = 0, lh = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, levels, GL_TEXTURE_WIDTH, &lw);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, levels, GL_TEXTURE_HEIGHT, &lh);
            EXPECT_EQ(lw, w) << c.width << "x" << c.height << " level " << levels;
            EXPECT_EQ(lh, h) << c.width << "x" << c.height << " level " << levels;
            if (w == 1 && h == 1) break;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        std::vector<unsigned char> level1(c.level1.size() * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
        for (std::size_t i = 0; i < c.level1.size(); ++i) {
            EXPECT_EQ(level1[i * 4], c.level1[i]) << c.width << "x" << c.height << " pixel " << i;
            EXPECT_EQ(level1[i * 4 + 1], 7);
        }
        glDeleteTextures(1, &name);
    }
}

}  // namespace
