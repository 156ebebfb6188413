#pragma once
// What the renderers set in the GL context (switches, depth and blend modes,
// the program, the bound vertex array, buffers, textures and framebuffers,
// the viewport), remembered from frame to frame so that a call setting what
// is already set is left out. Every call that changes one of these goes
// through here; objects are deleted through here too, since the GL unbinds a
// deleted object and may hand its name to the next one made. A new context,
// or one made current again, starts unknown: forget() then.
#include <array>

#include "GlApi.h"

namespace app {

class GlState {
public:
    enum Switch { DepthTest, CullFace, Blend, PolygonOffsetFill, kSwitches };
    // Texture units the renderers use: 0 for what a draw samples, 1 for the shadow map.
    static constexpr int kTextureUnits = 2;
    // Uniform buffer binding points: each draw's instances, and the frame's shared values.
    static constexpr int kUniformBindings = 2;

    void forget() { *this = {}; }

    void set(Switch which, bool on) {
        if (!switches_[which].change(on)) return;
        static constexpr GLenum kCapability[kSwitches] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND,
                                                          GL_POLYGON_OFFSET_FILL};
        on ? glEnable(kCapability[which]) : glDisable(kCapability[which]);
    }
    void depthMask(bool on) {
        if (depthMask_.change(on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void depthFunc(GLenum function) {
        if (depthFunc_.change(function)) glDepthFunc(function);
    }
    // Colour blends over what is there; alpha adds up to the picture's coverage.
    void blendOver() {
        if (blendOver_.change(true))
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    void polygonOffset(float factor, float units) {
        if (polygonOffset_.change({factor, units})) glPolygonOffset(factor, units);
    }
    void frontFace(GLenum winding) {
        if (frontFace_.change(winding)) glFrontFace(winding);
    }
    void clearColour(float r, float g, float b, float a) {
        if (clearColour_.change({r, g, b, a})) glClearColor(r, g, b, a);
    }
    void viewport(int x, int y, int width, int height) {
        if (viewport_.change({x, y, width, height})) glViewport(x, y, width, height);
    }

    // GL_FRAMEBUFFER binds both the draw and the read framebuffer.
    void bindFramebuffer(GLenum target, GLuint framebuffer) {
        bool draw = target != GL_READ_FRAMEBUFFER, read = target != GL_DRAW_FRAMEBUFFER;
        if ((!draw || drawFramebuffer_.is(framebuffer)) && (!read || readFramebuffer_.is(framebuffer))) return;
        if (draw) drawFramebuffer_.change(framebuffer);
        if (read) readFramebuffer_.change(framebuffer);
        glBindFramebuffer(target, framebuffer);
    }
    void useProgram(GLuint program) {
        if (program_.change(program)) glUseProgram(program);
    }
    void bindVertexArray(GLuint vertexArray) {
        if (vertexArray_.change(vertexArray)) glBindVertexArray(vertexArray);
    }
    // GL_ARRAY_BUFFER or GL_UNIFORM_BUFFER; the element buffer belongs to its vertex array.
    void bindBuffer(GLenum target, GLuint buffer) {
        if (bufferSlot(target).change(buffer)) glBindBuffer(target, buffer);
    }
    // Also binds the buffer to GL_UNIFORM_BUFFER, as the GL does.
    void bindUniformRange(GLuint binding, GLuint buffer, GLintptr offset, GLsizeiptr size) {
        bool generic = uniformBuffer_.change(buffer);
        if (!uniformRanges_[binding].change({buffer, offset, size}) && !generic) return;
        glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer, offset, size);
    }
    void bindTexture(int unit, GLuint texture) {
        if (textures_[unit].is(texture)) return;
        if (activeUnit_.change(unit)) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        textures_[unit].change(texture);
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    void deleteTexture(GLuint texture) {
        for (auto& bound : textures_) bound.forgetIf(texture);
        glDeleteTextures(1, &texture);
    }
    void deleteBuffer(GLuint buffer) {
        arrayBuffer_.forgetIf(buffer);
        uniformBuffer_.forgetIf(buffer);
        for (auto& range : uniformRanges_)
            if (range.known && range.value.buffer == buffer) range.known = false;
        glDeleteBuffers(1, &buffer);
    }
    void deleteVertexArray(GLuint vertexArray) {
        vertexArray_.forgetIf(vertexArray);
        glDeleteVertexArrays(1, &vertexArray);
    }
    void deleteFramebuffer(GLuint framebuffer) {
        drawFramebuffer_.forgetIf(framebuffer);
        readFramebuffer_.forgetIf(framebuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }
    void deleteProgram(GLuint program) {
        program_.forgetIf(program);
        glDeleteProgram(program);
    }

private:
    // A value the context holds, or not known.
    template <class T>
    struct Known {
        T value{};
        bool known = false;
        bool is(const T& v) const { return known && value == v; }
        // Whether the context must be told `v`; it holds `v` after.
        bool change(const T& v) {
            if (is(v)) return false;
            value = v;
            known = true;
            return true;
        }
        void forgetIf(const T& v) {
            if (is(v)) known = false;
        }
    };
    struct Pair {
        float a, b;
        bool operator==(const Pair&) const = default;
    };
    struct Colour {
        float r, g, b, a;
        bool operator==(const Colour&) const = default;
    };
    struct Rect {
        int x, y, width, height;
        bool operator==(const Rect&) const = default;
    };
    struct Range {
        GLuint buffer;
        GLintptr offset;
        GLsizeiptr size;
        bool operator==(const Range&) const = default;
    };
    Known<GLuint>& bufferSlot(GLenum target) { return target == GL_UNIFORM_BUFFER ? uniformBuffer_ : arrayBuffer_; }

    std::array<Known<bool>, kSwitches> switches_{};
    Known<bool> depthMask_, blendOver_;
    Known<GLenum> depthFunc_, frontFace_;
    Known<Pair> polygonOffset_;
    Known<Colour> clearColour_;
    Known<Rect> viewport_;
    Known<GLuint> drawFramebuffer_, readFramebuffer_, program_, vertexArray_, arrayBuffer_, uniformBuffer_;
    std::array<Known<Range>, kUniformBindings> uniformRanges_{};
    Known<int> activeUnit_;
    std::array<Known<GLuint>, kTextureUnits> textures_{};
};

// The one GL context's.
inline GlState& currentGlState() {
    static GlState state;
    return state;
}

}  // namespace app
