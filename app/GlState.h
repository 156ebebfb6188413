#pragma once
// The switches the renderers flip within a frame (tests, culling, blending,
// depth writes), remembered so that a call setting what is already set is left
// out. What a frame starts from is not known: forget() at its start.
#include "GlApi.h"

namespace app {

class GlState {
public:
    enum Switch { DepthTest, CullFace, Blend, PolygonOffsetFill, kSwitches };

    void forget() { *this = {}; }
    void set(Switch which, bool on) {
        if (known(switches_[which], on)) return;
        static constexpr GLenum kCapability[kSwitches] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND,
                                                          GL_POLYGON_OFFSET_FILL};
        on ? glEnable(kCapability[which]) : glDisable(kCapability[which]);
    }
    void depthMask(bool on) {
        if (!known(depthMask_, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void depthFunc(GLenum function) {
        if (depthFunc_ != function) glDepthFunc(depthFunc_ = function);
    }
    // Colour blends over what is there; alpha adds up to the picture's coverage.
    void blendOver() {
        if (blendOver_) return;
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        blendOver_ = true;
    }

private:
    enum class Known : signed char { Unknown, Off, On };
    // Whether `state` already holds `on`; it holds it after.
    static bool known(Known& state, bool on) {
        Known wanted = on ? Known::On : Known::Off;
        if (state == wanted) return true;
        state = wanted;
        return false;
    }
    Known switches_[kSwitches] = {};
    Known depthMask_ = Known::Unknown;
    GLenum depthFunc_ = 0;
    bool blendOver_ = false;
};

// The one GL context's.
inline GlState& currentGlState() {
    static GlState state;
    return state;
}

}  // namespace app
