#pragma once
// Counts the GL calls the game makes, for the render benchmark. The loader
// reaches every entry point through a pointer; each one the app's sources
// name (listed by ListGlCalls.cmake when they change) is swapped for one that
// counts the call and passes it on.
#include <epoxy/gl.h>

#include <type_traits>

namespace bench {

struct GlCallCount {
    long long calls = 0;
    long long draws = 0;  // of them, the glDraw* calls
};
inline GlCallCount glCallCount;

template <auto* Slot, bool IsDraw, class Fn = std::remove_pointer_t<decltype(Slot)>>
struct CountedGl;

template <auto* Slot, bool IsDraw, class R, class... A>
struct CountedGl<Slot, IsDraw, R (*)(A...)> {
    static inline R (*real)(A...) = nullptr;
    static R call(A... a) {
        ++glCallCount.calls;
        if constexpr (IsDraw) ++glCallCount.draws;
        // A pointer not yet resolved stores the resolved one and calls through the slot: it must
        // find the real one there, not this, and this takes the resolved one back after.
        *Slot = real;
        struct Rehook {
            ~Rehook() { install(); }
        } rehook;
        return real(a...);
    }
    static void install() {
        if (*Slot == &call) return;
        real = *Slot;
        *Slot = &call;
    }
};

// From then on every GL call the app makes is counted in glCallCount.
inline void countGlCalls() {
#define SNACKBOX_GL(name) CountedGl<&epoxy_##name, false>::install();
#define SNACKBOX_GL_DRAW(name) CountedGl<&epoxy_##name, true>::install();
#include "gl_functions.inc"
#undef SNACKBOX_GL
#undef SNACKBOX_GL_DRAW
}

}  // namespace bench
