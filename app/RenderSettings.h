#pragma once
// How much the renderer spends on one picture.
namespace app {

struct RenderSettings {
    float scale = 1;            // of the 3D picture's side, against the frame's
    int samples = 4;            // multisampling of the 3D picture; 0 for none
    int shadowTaps = 4;         // filtered shadow lookups per pixel: 0 (no shadows), 1 or 4
    int shadowSize = 2048;      // texels per side of the shadow map
    bool smoothUpscale = true;  // a scaled picture is filtered up; else its pixels are repeated, which costs less
};

}  // namespace app
