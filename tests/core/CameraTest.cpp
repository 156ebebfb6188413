/*
 * Checks which camera counts as the main one and how a camera maps world points to screen pixels
 * and back. The fixture gives each test its own engine, and its helper makes an object, places and
 * turns it, and puts a camera on it. The mapping tests then send points through the screen
 * functions, the picking ray and the view and projection matrices, and require all of them to
 * agree. Screen size comes from the engine's input feed, so a test that needs another shape sets
 * it there before mapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Camera.h"
#include "core/EngineHost.h"

namespace {

using core::Vec3;

// One tolerance serves all three parts, although for a screen point x and y are pixels and z is a
// depth in world units.
void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    core::EngineHost engine;
    core::Camera& camera(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        auto& o = engine.createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o.addComponent<core::Camera>();
    }
};

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    // Holds only because the fixture, and with it the engine, is built anew for each test.
    EXPECT_EQ(core::Camera::main(), nullptr);
    auto& first = camera("First");
    auto& second = camera("Second");
    EXPECT_EQ(core::Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(core::Camera::main(), &second);
    first.setEnabled(true);
    second.gameObject().setTag("MainCamera");
    EXPECT_EQ(core::Camera::main(), &second);
    second.setEnabled(false);  // a disabled tagged camera does not count
    EXPECT_EQ(core::Camera::main(), &first);
    // The component itself stays enabled here; its inactive object is enough to rule it out, and
    // the second camera is still disabled.
    first.gameObject().setActive(false);
    EXPECT_EQ(core::Camera::main(), nullptr);
}

TEST_F(CameraTest, LooksAlongPlusZWithPlusXRightAndYUp) {
    auto& cam = camera("Cam", {0, 0, -10});
    // The camera stands 10 units behind the origin, so the point lands in the middle of the 720 by
    // 1280 screen with depth 10.
    expectNear(cam.worldToScreenPoint({0, 0, 0}), {360, 640, 10}, 1e-3f);
    Vec3 upRight = cam.worldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 360);
    EXPECT_GT(upRight.y, 640);
    // The top edge of the screen is half the vertical field of view up.
    float top = 10 * std::tan(glm::radians(30.0f));
    // Half of a 60 degree view is 30 degrees, so at depth 10 the top edge is 10 * tan(30°), about
    // 5.77 units up, which must map to pixel row 1280. Rows therefore count upwards.
    EXPECT_NEAR(cam.worldToScreenPoint({0, top, 0}).y, 1280, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldAtTheSameDepthGivesThePointBack) {
    auto& cam = camera("Cam", {3, 8, -12}, {25, -15, 5});
    cam.fieldOfView = 45;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, -1, 4}, Vec3{-5, 3, 10}, Vec3{3, 8, 30}}) {
        Vec3 s = cam.worldToScreenPoint(p);
        // The z of the screen point carries the depth. Without it a pixel would stand for a whole
        // line of world points and could not be turned back into one.
        expectNear(cam.screenToWorldPoint(s), p, 1e-4f);
    }
}

TEST_F(CameraTest, RayAndMatricesAgreeWithTheScreenMapping) {
    auto& cam = camera("Cam", {1, 2, -6}, {10, 20, 0});
    engine.feedInput().setScreenSize({800, 600});
    Vec3 p{0.5f, -0.3f, 2};
    Vec3 s = cam.worldToScreenPoint(p);

    core::Ray ray = cam.screenPointToRay({s.x, s.y});
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    Vec3 toPoint = p - ray.origin;
    expectNear(glm::normalize(toPoint), ray.direction, 1e-4f);
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_NEAR(cam.worldToScreenPoint(ray.origin).z, cam.near, 1e-4f);

    core::Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * core::Vec4(p, 1);
    Vec3 ndc = Vec3(clip) / clip.w;
    // After the division by w the picture spans -1 to 1, so adding 1 and multiplying by half the
    // 800 by 600 screen gives pixels.
    EXPECT_NEAR((ndc.x + 1) * 400, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 300, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST_F(CameraTest, TallerScreensKeepTheSideViewAndSeeMoreAboveAndBelow) {
    auto& cam = camera("Cam");
    const float depth = 10;
    const float halfHeight = depth * std::tan(glm::radians(cam.fieldOfView) / 2);
    // With a 60 degree view the half height at depth 10 is about 5.77, and the half width of a 720
    // by 1280 screen is 0.5625 of that, about 3.25.
    const Vec3 rightEdge{halfHeight * 720 / 1280, 0, depth}, topEdge{0, halfHeight, depth};
    const struct {
        core::Vec2 screen;
        // On a taller screen the old top edge moves towards the middle. For 1080 by 2520, the same
        // shape as 720 by 1680, it shows at 0.5 + 0.5 * 1280 / 1680, about 0.881 of the height, or
        // row 2220.
        float topShownAt;  // of the screen's height
    } cases[] = {{{720, 1280}, 1},
                 {{1170, 2532}, 0.5f + 0.5f * (1280 / 720.0f) / (2532 / 1170.0f)},
                 {{1080, 2520}, 0.5f + 0.5f * 1280 / 1680.0f}};
    for (const auto& c : cases) {
        engine.feedInput().setScreenSize(c.screen);
        EXPECT_NEAR(cam.worldToScreenPoint(rightEdge).x, c.screen.x, 0.05f) << c.screen.y;
        EXPECT_NEAR(cam.worldToScreenPoint(topEdge).y, c.screen.y * c.topShownAt, 0.05f) << c.screen.y;
        core::Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * core::Vec4(rightEdge, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-4f) << "the picture is drawn as the screen points map";
    }
}

}  // namespace
