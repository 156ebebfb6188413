/*
 * Converts between world space and screen pixels, builds the renderer's matrices and picks the
 * scene's camera. The projection, the screen points and the rays share halfHeight() and aspect(),
 * so a point picked on screen is where the picture shows it while drawShake is zero. The screen
 * size comes from the current engine on each call, so an engine must exist.
 */
#include "core/Camera.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {
Vec2 screenSize() {
    // A side of zero or less becomes 1, which keeps the divisions by width, height and aspect
    // finite.
    Vec2 s = Engine::current().input().screenSize();
    return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}
}  // namespace

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Engine::current().visitActive([&](GameObject& o) {
        for (auto& c : o.components()) {
            auto* camera = dynamic_cast<Camera*>(c.get());
            if (!camera || !camera->alive() || !camera->enabled()) continue;
            if (o.compareTag("MainCamera")) {
                tagged = camera;
                return false;
            }
            // An untagged camera is only remembered, because a tagged one may still follow and
            // would win.
            if (!first) first = camera;
        }
        return true;
    });
    return tagged ? tagged : first;
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x / s.y;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: the position is undone first, then the rotation. The
    // object's scale plays no part.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Mat4 Camera::drawnViewMatrix() const { return glm::mat4_cast(glm::conjugate(quatFromEuler(drawShake))) * viewMatrix(); }

float Camera::halfHeight() const {
    constexpr float kDesignAspect = 720.0f / 1280.0f;
    // At 720x1440 the aspect is 0.5, so the factor is 0.5625 / 0.5 = 1.125: the view grows taller
    // by an eighth and keeps its width. At 9:16 or wider the factor is 1.
    return std::tan(glm::radians(fieldOfView) * 0.5f) * std::max(1.0f, kDesignAspect / aspect());
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(2 * std::atan(halfHeight()), aspect(), near, far);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = Vec3(viewMatrix() * Vec4(world, 1));
    // A point level with the camera gets a tiny depth to divide by, but the returned z stays 0.
    // Behind the camera z is negative and x and y come out mirrored, so callers must look at z.
    float depth = v.z != 0 ? v.z : 1e-12f;
    float h = halfHeight();
    Vec2 ndc{v.x / (depth * h * aspect()), v.y / (depth * h)};
    Vec2 s = screenSize();
    return {(ndc.x + 1) * 0.5f * s.x, (ndc.y + 1) * 0.5f * s.y, v.z};
}

Vec3 Camera::cameraPoint(Vec2 screen, float depth) const {
    Vec2 s = screenSize();
    // The inverse of the mapping in worldToScreenPoint(): on a 720 pixel wide screen, x = 540
    // gives 0.5.
    Vec2 ndc{screen.x / s.x * 2 - 1, screen.y / s.y * 2 - 1};
    float h = halfHeight();
    return {ndc.x * depth * h * aspect(), ndc.y * depth * h, depth};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * cameraPoint({screen.x, screen.y}, screen.z);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Transform& t = transform();
    Vec3 towards = cameraPoint(screen, 1);
    // `towards` has depth 1, so scaling it by `near` starts the ray on the near plane at the
    // screen's edges as well as its centre.
    return {t.position() + t.rotation() * (towards * near), glm::normalize(t.rotation() * towards)};
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::near)
        .field("far", &Camera::far)
        .field("background", &Camera::background);
}

}  // namespace core

SNACKBOX_REGISTER(core::Camera, "Camera");
