#pragma once
// A pooled particle emitter: bursts and a steady rate, lifetime, speed within
// a cone around the object's up axis, gravity and drag, size and colour over
// life, paper-like flutter, in world, local or camera space. The front end draws each
// live particle as a camera-facing quad. The pool is sized once per Play, so
// emitting never allocates.
#include <cstddef>
#include <span>
#include <vector>

#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"
#include "core/Random.h"

namespace core {

// Camera: particles live in the main camera's axes, starting at the object's
// local placement read as a place in front of the camera, and gravity pulls
// down the screen; for effects that belong to the screen rather than the
// world, such as confetti over a win.
enum class ParticleSpace { World, Local, Camera };
enum class ParticleShape { Square, Round };

struct Particle {
    Vec3 position{0, 0, 0};  // in the emitter's space (world, its object's or the camera's)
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
    float rate = 0;           // particles per second while emitting
    int burst = 0;            // particles at once when it starts playing
    float duration = 0;       // seconds of steady emission after Play; 0: until Stop
    bool playOnStart = true;  // plays whenever the component becomes enabled
    float lifetime = 1;
    float lifetimeSpread = 0;  // each lifetime is shortened by up to this fraction
    float speed = 1;
    float speedSpread = 0;  // each speed is lowered by up to this fraction
    float spread = 30;      // cone half-angle about the up axis, degrees
    float radius = 0;       // particles start within this distance of the object
    float gravity = 0;      // units per second squared, down the world's y (the screen's, in camera space)
    float drag = 0;         // fraction of velocity lost per second
    float startSize = 0.2f;
    float endSize = 0;
    float aspect = 1;  // height over width of each quad
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::vector<Color> palette;  // each particle is tinted by one of these, picked at random
    float spin = 0;              // largest turn rate, degrees per second, either way
    float flutter = 0;           // sideways sway in units, with a flip, for paper
    ParticleSpace space = ParticleSpace::World;
    ParticleShape shape = ParticleShape::Square;  // round ones fade out at the rim: puffs, drops
    int maxParticles = 64;

protected:
    void onEnabled() override;

public:
    void onFrame() override;

    // Clears the pool, emits the burst and starts the steady emission. Each
    // play sprays differently, drawn from the game's random numbers without
    // using them up.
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

    float randomIn(float min, float max) { return random_.range(min, max); }
    Vec3 directionInCone(float halfAngle);

    std::vector<Particle> pool_;  // live particles first
    Random random_;
    std::uint64_t plays_ = 0;
    std::size_t live_ = 0;
    bool emitting_ = false;
    float emittedFor_ = 0;
    float owed_ = 0;  // fractional particles carried between frames
};

}  // namespace core

SNACKBOX_ENUM(core::ParticleSpace, {core::ParticleSpace::World, "world"}, {core::ParticleSpace::Local, "local"},
              {core::ParticleSpace::Camera, "camera"});
SNACKBOX_ENUM(core::ParticleShape, {core::ParticleShape::Square, "square"}, {core::ParticleShape::Round, "round"});
