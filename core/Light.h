#pragma once
// The sun: the renderer lights the scene along its object's forward axis, with
// a shadow map around the camera's view, soft ambient light between a sky and
// a ground colour by which way a surface faces, and a rim of light on edges
// turned from the camera. Colours are sRGB, as everywhere in scene data.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"

namespace core {

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    bool shadows = true;
    // Things nearer the camera than this (units) are shadowed.
    float shadowDistance = 30;
    // How much of the sun a shadow takes away: 0 none, 1 all.
    float shadowStrength = 0.8f;
    // Ambient light on surfaces facing straight up and straight down.
    Color ambientSky{0.66f, 0.7f, 0.78f, 1};
    Color ambientGround{0.42f, 0.4f, 0.38f, 1};
    // Strength of the rim light (the ambient sky colour) on edges turned from the camera.
    float rim = 0.35f;
    static void describe(TypeBuilder<Light>& t);
};

}  // namespace core
