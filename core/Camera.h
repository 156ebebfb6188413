#pragma once
// A perspective camera over the engine's screen (720x1280 in headless runs,
// the window otherwise). Screen points are pixels with the origin bottom-left;
// their z is the depth along the view direction. Camera space is left-handed:
// +z forward, +x right, +y up.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"
#include "core/Ray.h"

namespace core {

class Camera : public Component {
public:
    // Vertical, degrees, on a 9:16 screen. A taller screen keeps that
    // screen's horizontal view and sees more above and below.
    float fieldOfView = 60;
    float near = 0.3f;
    float far = 1000;
    Color background{0.2f, 0.3f, 0.45f, 1};
    // A turn of the picture only (a shake), Euler degrees in the camera's own
    // axes: drawing sees it; screen points, rays and the rules do not.
    Vec3 drawShake{0, 0, 0};

    // The camera on an active object tagged "MainCamera", if any is enabled;
    // otherwise the first enabled camera of the scene. Null when there is none.
    static Camera* main();

    Vec3 worldToScreenPoint(Vec3 world) const;
    // x, y in pixels; z the depth along the view direction.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(Vec2 screen) const;

    // For the renderer: world to camera space, and camera space to clip space
    // (depth -1..1 between the near and far planes).
    Mat4 viewMatrix() const;
    // The view the picture is drawn from: viewMatrix() turned by drawShake.
    Mat4 drawnViewMatrix() const;
    Mat4 projectionMatrix() const;
    float aspect() const;

    static void describe(TypeBuilder<Camera>& t);

private:
    // Half the view's height at depth 1.
    float halfHeight() const;
    // The camera-space point seen at a screen point at this depth.
    Vec3 cameraPoint(Vec2 screen, float depth) const;
};

}  // namespace core
