#pragma once
// The tween facility: moves and rotates scene objects to a target over time.
//
//   // Slide to a local position in 0.25 s, linearly, then call "MakeChild" on obj:
//   core::tweens().moveLocal(obj, {0, 0.3f, 1}, 0.25f).setEase("linear").setOnComplete(obj, "MakeChild");
//   // Turn the local x angle to 180 degrees; the y and z angles stay as they are:
//   core::tweens().rotateLocalAxis(obj, core::Axis::X, 180, 0.25f).setEase("linear");
//   // Swing half a turn about the object's own y axis and back, for ever, after 0.4 s:
//   core::tweens().rotateBy(obj, {0, 1, 0}, 0.5f).setEase("easeInOutBack").setDelay(0.4f).setLoopPingPong();
//   // Bob the world height between its current value and 5:
//   core::tweens().moveAxis(obj, core::Axis::Y, 5, 0.2f).setEase("easeInOutBounce").setLoopPingPong();
//
// Every request returns a Tween handle whose setters chain. Defaults: duration
// 1 s, delay 0, easing "easeOutExpo" (any name core::isEasingName accepts;
// an unknown one is an error line and the default stays). The start value is
// taken when the delay is over. Tweens advance with game time after the
// frame's Frame hooks, so they follow the time scale and stand still at 0.
// A tween ends exactly on its target and then calls its completion: the named
// operation of the first component on the given object that has one (an
// object without such an operation is an error line). A ping-pong tween runs
// there and back for ever and never completes. A tween stops, silently, when
// its object is destroyed; its completion is skipped, silently, when the
// object to call or the component that had the operation is gone.
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.h"

namespace core {

enum class Axis { X, Y, Z };

class Tweens;

// A handle on a requested tween. Setters on a finished tween do nothing.
class Tween {
public:
    Tween& setDelay(float seconds);
    Tween& setEase(std::string_view easingName);
    Tween& setOnComplete(GameObject& target, std::string operation);
    Tween& setLoopPingPong();

private:
    friend class Tweens;
    Tween(Tweens& owner, unsigned long long id) : owner_(&owner), id_(id) {}
    Tweens* owner_;
    unsigned long long id_;
};

class Tweens : public Subsystem {
public:
    // The engine's tween facility, created when first asked for.
    static Tweens& in(Engine& engine);

    explicit Tweens(Engine& engine) : engine_(engine) {}

    // To a world / local position.
    Tween move(GameObject& obj, Vec3 worldTarget, float duration = 1);
    Tween moveLocal(GameObject& obj, Vec3 localTarget, float duration = 1);
    // One coordinate of the world position; the other two stay free.
    Tween moveAxis(GameObject& obj, Axis axis, float worldTarget, float duration = 1);
    // To world / local Euler angles (degrees), each angle the short way round.
    Tween rotate(GameObject& obj, Vec3 worldEuler, float duration = 1);
    Tween rotateLocal(GameObject& obj, Vec3 localEuler, float duration = 1);
    // One local Euler angle; the other two keep the values they had at the start.
    Tween rotateLocalAxis(GameObject& obj, Axis axis, float degrees, float duration = 1);
    // By a number of full turns about an axis of the object's own.
    Tween rotateBy(GameObject& obj, Vec3 axis, float turns, float duration = 1);

    // Drops every request on `obj`, where it stands, without their completions.
    void cancel(const GameObject& obj);

    // Requests still running (or waiting out their delay).
    std::size_t activeCount() const { return tweens_.size(); }

protected:
    void update() override;

private:
    friend class Tween;
    enum class Kind { Move, MoveAxis, Rotate, RotateAxis, RotateBy };
    struct State {
        unsigned long long id = 0;
        Kind kind = Kind::Move;
        bool local = false;
        Ref<GameObject> object;
        Vec3 target{0, 0, 0};  // position, Euler angles, or the axis of a rotate-by
        int axis = 0;
        float amount = 0;  // single-axis target, or the turns of a rotate-by
        float duration = 1;
        float delay = 0;
        std::string easing = "easeOutExpo";
        bool pingPong = false;
        Ref<GameObject> completionTarget;
        std::string completion;
        bool receiverWhenRequested = false;  // some component of the target had the operation then
        double requestedAt = 0;
        bool started = false;
        Vec3 from{0, 0, 0};
        Quat fromRotation{1, 0, 0, 0};
        bool done = false;
    };

    Tween request(GameObject& obj, Kind kind, bool local, float duration);
    State* find(unsigned long long id);
    void begin(State& t);
    void apply(State& t, float eased, bool finished);
    void complete(const State& t);
    static Component* receiverOf(GameObject& obj, const std::string& operation);

    Engine& engine_;
    std::vector<State> tweens_;
    unsigned long long nextId_ = 1;
};

// The current engine's tween facility.
inline Tweens& tweens() { return Tweens::in(Engine::current()); }

}  // namespace core
