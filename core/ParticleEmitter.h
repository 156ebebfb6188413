#pragma once
// A pooled particle emitter: bursts and a steady rate, lifetime, speed within
// a cone around the object's up axis, gravity and drag, size and colour over
// life, paper-like flutter, in world or local space. The front end draws each
// live particle as a camera-facing quad. The pool is sized once per Play, so
// emitting never allocates.
#include <cstddef>
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Registry.h"

namespace core {

enum class ParticleSpace { World, Local };
enum class ParticleShape { Square, Round };

struct Particle {
    Vec3 position{0, 0, 0};  // in the emitter's space
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float angle = 0;  // degrees about the view axis
    float spin = 0;   // degrees per second
    float phase = 0;  // flutter phase, radians
    Color tint{1, 1, 1, 1};
};

// One particle as the front end draws it.
struct ParticleQuad {
    Vec3 position;  // world
    float width, height;
    float angle;  // degrees
    Color color;
};

class ParticleEmitter : public Component {
public:
    float rate = 0;       // particles per second while emitting
    int burst = 0;        // particles at once when it starts playing
    float duration = 0;   // seconds of steady emission after Play; 0: until Stop
    bool playOnStart = true;  // plays whenever the component becomes enabled
    float lifetime = 1;
    float lifetimeSpread = 0;  // each lifetime is shortened by up to this fraction
    float speed = 1;
    float speedSpread = 0;  // each speed is lowered by up to this fraction
    float spread = 30;      // cone half-angle about the up axis, degrees
    float radius = 0;       // particles start within this distance of the object
    float gravity = 0;      // units per second squared, down the world's y
    float drag = 0;         // fraction of velocity lost per second
    float startSize = 0.2f;
    float endSize = 0;
    float aspect = 1;  // height over width of each quad
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::vector<Color> palette;  // each particle is tinted by one of these, picked at random
    float spin = 0;     // largest turn rate, degrees per second, either way
    float flutter = 0;  // sideways sway in units, with a flip, for paper
    ParticleSpace space = ParticleSpace::World;
    ParticleShape shape = ParticleShape::Square;  // round ones fade out at the rim: puffs, drops
    int maxParticles = 64;

    void onEnabled() override;
    void onFrame() override;

    // Clears the pool, emits the burst and starts the steady emission.
    void Play();
    // Ends emission; live particles finish their lives.
    void Stop();
    // Emits up to `count` particles now (fewer when the pool is full).
    void Emit(int count);

    bool emitting() const { return emitting_; }
    std::size_t liveCount() const { return live_; }
    std::span<const Particle> particles() const { return {pool_.data(), live_}; }
    // Capacity of the pool; stays put while particles come and go.
    std::size_t poolCapacity() const { return pool_.capacity(); }
    ParticleQuad quad(const Particle& p) const;

    static void describe(TypeBuilder<ParticleEmitter>& t);

private:
    void preparePool();
    void spawn();
    void step(Particle& p, float dt, Vec3 gravityHere) const;

    std::vector<Particle> pool_;  // live particles first
    std::size_t live_ = 0;
    bool emitting_ = false;
    float emittedFor_ = 0;
    float owed_ = 0;  // fractional particles carried between frames
};

}  // namespace core

SNACKBOX_ENUM(core::ParticleSpace, {core::ParticleSpace::World, "world"}, {core::ParticleSpace::Local, "local"});
SNACKBOX_ENUM(core::ParticleShape, {core::ParticleShape::Square, "square"}, {core::ParticleShape::Round, "round"});
