/*
 * Keeps tween requests in one list and moves their objects once per update. A handle holds just an
 * id and looks its entry up again in each setter, so it stays usable when the list moves in
 * memory. An update passes over entries still in their delay, takes the start value of those just
 * due, writes the eased placement, and on the final step marks the entry done before calling its
 * completion. Done entries are erased after the loop, because completions may add or cancel
 * requests while it runs.
 */
#include "core/Tween.h"

#include <cmath>

#include "core/Easing.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace core {

namespace {
// Game time is a sum of frame times; this absorbs its rounding.
constexpr double kTimeEpsilon = 1e-6;

// The signed angle from a to b the short way round. A half turn either way is
// as short, so it goes the way the numbers say: 0 to -180 turns negative.
float shortestTurn(float from, float to) {
    float raw = to - from;
    // The remainder keeps the sign of raw and stays within 360 of zero, so one correction is
    // enough: 350 to 10 gives -340, then 20.
    float d = std::fmod(raw, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    if (d == 180 || d == -180) d = raw < 0 ? -180.0f : 180.0f;
    return d;
}
}  // namespace

// ---- handle ----------------------------------------------------------------

Tween& Tween::setDelay(float seconds) {
    if (auto* t = owner_->find(id_)) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(std::string_view easingName) {
    auto* t = owner_->find(id_);
    if (!t) return *this;
    if (isEasingName(easingName))
        t->easing = easingName;
    else
        log::error("tween: unknown easing \"" + std::string(easingName) + "\"");
    return *this;
}

Tween& Tween::setOnComplete(GameObject& target, std::string operation) {
    if (auto* t = owner_->find(id_)) {
        t->completionTarget = &target;
        // Has to be looked up before the next line moves the string away.
        t->receiverWhenRequested = Tweens::receiverOf(target, operation) != nullptr;
        t->completion = std::move(operation);
    }
    return *this;
}

Tween& Tween::setLoopPingPong() {
    if (auto* t = owner_->find(id_)) t->pingPong = true;
    return *this;
}

// ---- requests --------------------------------------------------------------

Tweens& Tweens::in(Engine& engine) {
    if (auto* existing = engine.findService<Tweens>()) return *existing;
    return engine.addService(std::make_unique<Tweens>(engine));
}

// Appends the entry, which is why the callers fill in their own fields through tweens_.back()
// straight after. The start value is not read here but in begin, once the delay is over.
Tween Tweens::request(GameObject& obj, Kind kind, bool local, float duration) {
    State s;
    s.id = nextId_++;
    s.kind = kind;
    s.local = local;
    s.object = &obj;
    s.duration = duration > 0 ? duration : 0;
    s.requestedAt = engine_.gameTime();
    tweens_.push_back(std::move(s));
    return Tween(*this, tweens_.back().id);
}

Tween Tweens::move(GameObject& obj, Vec3 worldTarget, float duration) {
    Tween h = request(obj, Kind::Move, false, duration);
    tweens_.back().target = worldTarget;
    return h;
}

Tween Tweens::moveLocal(GameObject& obj, Vec3 localTarget, float duration) {
    Tween h = request(obj, Kind::Move, true, duration);
    tweens_.back().target = localTarget;
    return h;
}

Tween Tweens::moveAxis(GameObject& obj, Axis axis, float worldTarget, float duration) {
    Tween h = request(obj, Kind::MoveAxis, false, duration);
    // Axis counts from 0, so the cast gives the index into a Vec3: Y becomes 1.
    tweens_.back().axis = static_cast<int>(axis);
    tweens_.back().amount = worldTarget;
    return h;
}

Tween Tweens::rotate(GameObject& obj, Vec3 worldEuler, float duration) {
    Tween h = request(obj, Kind::Rotate, false, duration);
    tweens_.back().target = worldEuler;
    return h;
}

Tween Tweens::rotateLocal(GameObject& obj, Vec3 localEuler, float duration) {
    Tween h = request(obj, Kind::Rotate, true, duration);
    tweens_.back().target = localEuler;
    return h;
}

Tween Tweens::rotateLocalAxis(GameObject& obj, Axis axis, float degrees, float duration) {
    Tween h = request(obj, Kind::RotateAxis, true, duration);
    tweens_.back().axis = static_cast<int>(axis);
    tweens_.back().amount = degrees;
    return h;
}

Tween Tweens::rotateBy(GameObject& obj, Vec3 axis, float turns, float duration) {
    // The request is queued all the same: it runs its duration and calls its completion, while
    // apply leaves the rotation alone.
    if (!(glm::length(axis) > 0)) log::error("tween: rotate-by about a zero axis turns nothing");
    Tween h = request(obj, Kind::RotateBy, true, duration);
    tweens_.back().target = axis;
    tweens_.back().amount = turns;
    return h;
}

// Searches from the newest entry, so a setter chained onto a request hits at once. A done entry
// counts as gone although it stays in the list until update erases it.
Tweens::State* Tweens::find(unsigned long long id) {
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return it->done ? nullptr : &*it;
    return nullptr;
}

// ---- running ---------------------------------------------------------------

void Tweens::cancel(const GameObject& obj) {
    // Marks and does not erase, so a completion may cancel while update is walking the list by
    // index.
    for (State& t : tweens_)
        if (t.object.raw() == &obj) t.done = true;
}

void Tweens::update() {
    double now = engine_.gameTime();
    // Completions may request tweens, so index and re-fetch.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        State& t = tweens_[i];
        if (t.done) continue;
        if (!t.object) {
            t.done = true;
            continue;
        }
        double active = now - t.requestedAt - t.delay;
        if (active + kTimeEpsilon < 0) continue;
        if (!t.started) begin(t);
        // With a duration of 0.25, an active time of 0.2499995 already counts as finished. A
        // ping-pong never gets here as finished, whatever its duration.
        bool finished = !t.pingPong && (t.duration <= 0 || active + kTimeEpsilon >= t.duration);
        // Stays 1 for a ping-pong of zero duration, which avoids the division and applies full
        // progress at each update.
        double progress = 1;
        if (!finished && t.duration > 0) {
            // The tolerance above lets active be slightly negative, so progress is held at 0 or
            // more.
            progress = std::max(0.0, active / t.duration);
            if (t.pingPong) {
                // The whole part counts the swings made, and odd swings run backwards. With a
                // duration of 0.2 and 0.35 active, 1.75 splits into swing 1 and 0.75, giving a
                // progress of 0.25 on the way back.
                double swing = std::floor(progress);
                progress -= swing;
                if (static_cast<long long>(swing) % 2 == 1) progress = 1 - progress;
            }
        }
        apply(t, finished ? 1.0f : ease(t.easing, static_cast<float>(progress)), finished);
        if (!finished) continue;
        // Set before the completion runs, so handles to this tween already do nothing inside it.
        // After the call t may dangle, because a new request can reallocate the list, so it is not
        // touched again.
        t.done = true;
        if (!t.completion.empty()) complete(t);
    }
    std::erase_if(tweens_, [](const State& t) { return t.done; });
}

// Reads the start in the same space, world or local, that apply writes. A rotate-by keeps the
// quaternion, since its steps are turns relative to that rotation.
void Tweens::begin(State& t) {
    t.started = true;
    const Transform& tr = t.object->transform();
    switch (t.kind) {
        case Kind::Move: t.from = t.local ? tr.localPosition() : tr.position(); break;
        case Kind::MoveAxis: t.from = tr.position(); break;
        case Kind::Rotate: t.from = t.local ? tr.localEulerAngles() : tr.eulerAngles(); break;
        case Kind::RotateAxis: t.from = tr.localEulerAngles(); break;
        case Kind::RotateBy: t.fromRotation = tr.localRotation(); break;
    }
}

void Tweens::apply(State& t, float eased, bool finished) {
    Transform& tr = t.object->transform();
    switch (t.kind) {
        case Kind::Move: {
            // The last step writes the target itself, so neither rounding nor the easing's end
            // value can leave the object beside it.
            Vec3 p = finished ? t.target : t.from + (t.target - t.from) * eased;
            t.local ? tr.setLocalPosition(p) : tr.setPosition(p);
            break;
        }
        case Kind::MoveAxis: {
            // The position is read afresh at each step and one coordinate replaced, so other code
            // or another axis tween can move the remaining two meanwhile.
            Vec3 p = tr.position();
            float from = t.from[t.axis];
            p[t.axis] = finished ? t.amount : from + (t.amount - from) * eased;
            tr.setPosition(p);
            break;
        }
        case Kind::Rotate: {
            Vec3 e = t.target;
            if (!finished)
                for (int k = 0; k < 3; ++k) e[k] = t.from[k] + shortestTurn(t.from[k], t.target[k]) * eased;
            t.local ? tr.setLocalEulerAngles(e) : tr.setEulerAngles(e);
            break;
        }
        case Kind::RotateAxis: {
            // Starts from the angles saved in begin, so changes made to the other two angles
            // during the tween are overwritten.
            Vec3 e = t.from;
            float from = t.from[t.axis];
            e[t.axis] = finished ? t.amount : from + shortestTurn(from, t.amount) * eased;
            tr.setLocalEulerAngles(e);
            break;
        }
        case Kind::RotateBy: {
            float length = glm::length(t.target);
            if (!(length > 0)) break;
            float degrees = t.amount * 360.0f * eased;
            // Computed from the starting rotation at each step, so rounding does not build up.
            // Multiplying on the right makes the axis the object's own; 0.5 turns at an eased 0.5
            // is 90 degrees.
            tr.setLocalRotation(t.fromRotation * glm::angleAxis(glm::radians(degrees), t.target / length));
            break;
        }
    }
}

Component* Tweens::receiverOf(GameObject& obj, const std::string& operation) {
    for (auto& c : obj.components())
        if (c->alive() && c->typeInfo() && c->typeInfo()->op(operation)) return c.get();
    return nullptr;
}

void Tweens::complete(const State& t) {
    // Copies: the call may request tweens and move the list.
    Ref<GameObject> target = t.completionTarget;
    std::string operation = t.completion;
    GameObject* obj = target.getOrNull();
    if (!obj) return;  // the object to call was destroyed
    // Looked up anew, so a component added since the request can also receive the call.
    Component* receiver = receiverOf(*obj, operation);
    if (!receiver) {
        // A receiver destroyed since the request is no mistake: the game let it go.
        if (!t.receiverWhenRequested)
            log::error("tween completion: \"" + obj->name() + "\" has no operation \"" + operation + "\"");
        return;
    }
    engine_.guarded(*receiver, operation.c_str(), [&] { Registry::call(*receiver, operation); });
}

}  // namespace core
