/*
 * Simulates particles in a preallocated pool and turns each one into a quad for drawing. Play
 * resets the state, picks a new random stream and emits the burst; each frame then moves and ages
 * the live particles, removes the dead and emits what the rate has earned. Live particles fill the
 * front of the pool, up to live_, in no lasting order. Positions are kept in the frame that the
 * space setting names, and quad() converts them for drawing. Stop ends the steady emission only,
 * so particles already out finish their lives.
 */
#include "core/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color mix(Color a, Color b, float t) { return a + (b - a) * clamp01(t); }

std::uint64_t nameHash(const std::string& name) {
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

}  // namespace

// A direction within `halfAngle` degrees of +y, evenly over the cap of the sphere.
Vec3 ParticleEmitter::directionInCone(float halfAngle) {
    float cosMax = std::cos(glm::radians(std::clamp(halfAngle, 0.0f, 180.0f)));
    // On a sphere, equal steps of height cover equal areas, so the cosine is drawn and not the
    // angle. 90 degrees gives 0 to 1, the upper half; 180 gives -1 to 1, the whole sphere.
    float cosTheta = randomIn(cosMax, 1);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = randomIn(0, 2 * kPi);
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

void ParticleEmitter::onEnabled() {
    if (playOnStart) Play();
}

void ParticleEmitter::preparePool() {
    std::size_t capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool_.capacity() < capacity) pool_.reserve(capacity);
    pool_.resize(capacity);
}

void ParticleEmitter::Play() {
    preparePool();
    live_ = 0;
    owed_ = 0;
    emittedFor_ = 0;
    emitting_ = true;
    // Must come before Emit, whose spawns draw random numbers. The name and the play count both go
    // into the key, so it changes from one Play to the next.
    random_ = Engine::current().random().fork(nameHash(name()) + ++plays_);
    Emit(burst);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Emit(int count) {
    // The pool only grows here; shrinking it could leave live_ past the end.
    if (pool_.size() < static_cast<std::size_t>(std::max(0, maxParticles))) preparePool();
    for (int i = 0; i < count && live_ < pool_.size(); ++i) spawn();
}

void ParticleEmitter::spawn() {
    Particle& p = pool_[live_++];
    // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw of
    // 0.125 lands at half the radius, not at an eighth.
    Vec3 offset = radius > 0 ? directionInCone(180) * (radius * std::cbrt(randomIn(0, 1))) : Vec3(0);
    Vec3 direction = directionInCone(spread);
    float speedHere = speed * (1 - std::clamp(speedSpread, 0.0f, 1.0f) * randomIn(0, 1));
    if (space == ParticleSpace::World) {
        Quat rotation = transform().rotation();
        p.position = transform().position() + rotation * offset;
        p.velocity = rotation * direction * speedHere;
    } else if (space == ParticleSpace::Camera) {
        Quat rotation = transform().localRotation();
        p.position = transform().localPosition() + rotation * offset;
        p.velocity = rotation * direction * speedHere;
    } else {
        p.position = offset;
        p.velocity = direction * speedHere;
    }
    p.age = 0;
    // The floor keeps quad() from dividing by a zero lifetime.
    p.lifetime = std::max(1e-3f, lifetime * (1 - std::clamp(lifetimeSpread, 0.0f, 1.0f) * randomIn(0, 1)));
    p.angle = randomIn(0, 360);
    p.spin = spin > 0 ? randomIn(-spin, spin) : 0;
    p.phase = randomIn(0, 2 * kPi);
    p.tint =
        palette.empty() ? Color{1, 1, 1, 1} : palette[static_cast<std::size_t>(random_.range(0, int(palette.size())))];
}

void ParticleEmitter::step(Particle& p, float dt, Vec3 gravityHere) const {
    p.velocity += gravityHere * dt;
    // The factor stays positive however long the frame: drag 2 over half a second halves the
    // velocity, where 1 - drag * dt would already be 0 and then reverse it.
    if (drag > 0) p.velocity *= 1 / (1 + drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    p.age += dt;
}

void ParticleEmitter::onFrame() {
    float dt = frameTime();
    if (dt <= 0) return;
    Vec3 gravityHere{0, -gravity, 0};
    // Local particles move in the emitter's frame, so world-down is turned into that frame.
    if (space == ParticleSpace::Local) gravityHere = glm::inverse(transform().rotation()) * gravityHere;
    for (std::size_t i = 0; i < live_;) {
        step(pool_[i], dt, gravityHere);
        // The index stays put after a swap because the particle moved in has not been stepped yet.
        if (pool_[i].age >= pool_[i].lifetime)
            pool_[i] = pool_[--live_];  // the last live particle takes the dead one's place
        else
            ++i;
    }
    if (!emitting_) return;
    emittedFor_ += dt;
    if (duration > 0 && emittedFor_ >= duration) emitting_ = false;
    // The fraction carries over: rate 10 at 0.25 s owes 2.5, emits 2 and keeps 0.5, so the next
    // such frame emits 3. What a full pool turns away is not owed again.
    owed_ += rate * dt;
    int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
}

ParticleQuad ParticleEmitter::quad(const Particle& p) const {
    float t = clamp01(p.age / p.lifetime);
    Vec3 position = p.position;
    if (space == ParticleSpace::Local) position = transform().transformPoint(p.position);
    if (space == ParticleSpace::Camera)
        if (Camera* camera = Camera::main())
            position = camera->transform().position() + camera->transform().rotation() * p.position;
    float width = startSize + (endSize - startSize) * t;
    if (flutter > 0) {
        // Paper sways on its way down and shows its edge as it turns over.
        position += flutter * Vec3(std::sin(p.phase + p.age * 3.1f), 0, std::cos(p.phase * 1.7f + p.age * 2.3f));
        // Scales the width by 0.3 to 1; the height below is worked out without it, so the quad
        // narrows as if turning.
        width *= 0.3f + 0.7f * std::abs(std::cos(p.phase + p.age * 5.0f));
    }
    return {position, width, (startSize + (endSize - startSize) * t) * aspect, p.angle,
            mix(startColor, endColor, t) * p.tint};
}

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("duration", &ParticleEmitter::duration)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
        .field("speed", &ParticleEmitter::speed)
        .field("speedSpread", &ParticleEmitter::speedSpread)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("aspect", &ParticleEmitter::aspect)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("palette", &ParticleEmitter::palette)
        .field("spin", &ParticleEmitter::spin)
        .field("flutter", &ParticleEmitter::flutter)
        .field("space", &ParticleEmitter::space)
        .field("shape", &ParticleEmitter::shape)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Emit", &ParticleEmitter::Emit);
}

}  // namespace core

SNACKBOX_REGISTER(core::ParticleEmitter, "ParticleEmitter");
