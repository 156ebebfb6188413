/*
 * Blends each pose's weight towards 1 while its boolean is true and towards 0 otherwise, then
 * writes the pose onto its target's local transform. onLateFrame works out the weights and calls
 * apply only for those that changed. Applied remembers what was last added to the transform, and
 * apply takes that away before adding the new share.
 */
#include "core/Animator.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Registry.h"

namespace core {

namespace {
// Keeps a multiplier invertible, so blending out restores the scale exactly enough.
float invertible(float s) { return std::abs(s) < 1e-4f ? (s < 0 ? -1e-4f : 1e-4f) : s; }
Vec3 invertible(Vec3 s) { return {invertible(s.x), invertible(s.y), invertible(s.z)}; }
}  // namespace

void AnimatorPose::describe(RecordBuilder<AnimatorPose>& r) {
    r.field("parameter", &AnimatorPose::parameter)
        .field("target", &AnimatorPose::target)
        .field("offset", &AnimatorPose::offset)
        .field("rotation", &AnimatorPose::rotation)
        .field("scale", &AnimatorPose::scale)
        .field("duration", &AnimatorPose::duration);
}

bool Animator::getBool(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

float Animator::poseWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < applied_.size()
               ? applied_[static_cast<std::size_t>(index)].weight
               : 0.0f;
}

void Animator::onLateFrame() {
    if (applied_.size() != poses.size()) applied_.resize(poses.size());
    float dt = frameTime();
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const AnimatorPose& pose = poses[i];
        Applied& state = applied_[i];
        float goal = getBool(pose.parameter) ? 1.0f : 0.0f;
        // With duration 0.25 and a frame of 0.05 seconds the step is 0.2, so a full blend takes
        // five frames.
        float step = pose.duration > 0 ? dt / pose.duration : 1.0f;
        float weight = moveTowards(state.weight, goal, step);
        if (weight != state.weight) apply(pose, state, weight);
    }
}

// Takes back what the pose applied last and applies it at the new weight, so
// the target keeps any movement made by others meanwhile.
void Animator::apply(const AnimatorPose& pose, Applied& state, float newWeight) {
    // The path is looked up once, even when that fails, so a missing child logs one error instead
    // of one per frame.
    if (!state.resolved) {
        state.resolved = true;
        GameObject* target =
            pose.target == "." || pose.target.empty() ? &gameObject() : gameObject().findPath(pose.target);
        if (!target) log::error("Animator on \"" + name() + "\": no child \"" + pose.target + "\" to pose");
        state.target = target ? &target->transform() : nullptr;
    }
    state.weight = newWeight;
    Transform* t = state.target.getOrNull();
    if (!t) return;
    Vec3 offset = pose.offset * newWeight;
    Quat rotation = quatFromEuler(pose.rotation * newWeight);
    // A pose scale of 1.5 at weight 0.5 gives 1.25. The next call divides by this value, so no
    // component may be zero.
    Vec3 scale = invertible(Vec3(1) + (pose.scale - Vec3(1)) * newWeight);
    t->setLocalPosition(t->localPosition() - state.offset + offset);
    // The inverse cancels the pose's previous rotation on the right-hand side before the new one
    // takes its place there.
    t->setLocalRotation(t->localRotation() * glm::inverse(state.rotation) * rotation);
    t->setLocalScale(t->localScale() / state.scale * scale);
    state.offset = offset;
    state.rotation = rotation;
    state.scale = scale;
}

void Animator::describe(TypeBuilder<Animator>& t) { t.field("poses", &Animator::poses); }

}  // namespace core

SNACKBOX_REGISTER(core::Animator, "Animator");
