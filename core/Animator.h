#pragma once
// Animation driven by named boolean parameters. Each pose in scene data says
// how a target (a child path below this object, or "." for the object itself)
// departs from where it stands while its parameter is true: a local offset, a
// local rotation (Euler degrees) and a scale multiplier, blended in over
// `duration` seconds of game time and blended back out when the parameter
// turns false. Poses add to whatever else moves the target, so game code and
// tweens may move it too.
#include <map>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Describe.h"

namespace core {

struct AnimatorPose {
    std::string parameter;
    std::string target = ".";
    Vec3 offset{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    float duration = 0.25f;  // 0 or less: at once
    static void describe(RecordBuilder<AnimatorPose>& r);
};

class Animator : public Component {
public:
    std::vector<AnimatorPose> poses;

    void setBool(const std::string& parameter, bool value) { parameters_[parameter] = value; }
    // False for a parameter never set.
    bool getBool(const std::string& parameter) const;
    // How far pose `index` is blended in, 0..1 (0 for an index outside `poses`).
    float poseWeight(int index) const;

    // Blends after the Frame hooks, so poses show the parameters set this frame.
    void onLateFrame() override;
    static void describe(TypeBuilder<Animator>& t);

private:
    struct Applied {
        Ref<Transform> target;
        bool resolved = false;
        float weight = 0;
        Vec3 offset{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };
    void apply(const AnimatorPose& pose, Applied& state, float newWeight);
    std::map<std::string, bool> parameters_;
    std::vector<Applied> applied_;
};

}  // namespace core
