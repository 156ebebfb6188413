/*
 * Provides the small effects that the games share as free functions. Squash, pop-in, shake and
 * count-up find or add an effect component on the target object, fill in its settings and start
 * it, while a flight creates new icon objects that each carry their own component. The component
 * then does the animating, so these calls return at once. Squash, pop-in, shake and flight first
 * ask reducedMotion.
 */
#include "shell/Feedback.h"

#include <algorithm>
#include <cmath>

#include "shell/FeedbackCountUp.h"
#include "shell/FeedbackFlight.h"
#include "shell/FeedbackShake.h"
#include "shell/FeedbackSquash.h"

namespace shell {

namespace {

constexpr float kIconSize = 56;
constexpr float kIconGap = 0.07f;  // seconds between icons of one flight
constexpr float kPopInSeconds = 0.22f;

// Reuses a component that is already there, so repeating an effect restarts it instead of stacking
// a second one on the object.
template <class T>
T& componentOn(core::GameObject& o) {
    if (auto* c = o.getComponent<T>()) return *c;
    return o.addComponent<T>();
}

// The topmost rect above a widget: its canvas, which a flying icon crosses.
core::GameObject* canvasOf(core::GameObject& widget) {
    // The walk goes on to the root and overwrites top at each rect, so the last one found wins.
    // The widget itself counts, and the result is null when nothing on the way up has a rect.
    core::GameObject* top = nullptr;
    for (core::Transform* t = &widget.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<core::UIRect>()) top = &t->gameObject();
    return top;
}

// A screen point as an offset from the bottom-left of the usable area, in reference pixels.
core::Vec2 referencePoint(core::Vec2 screen) {
    core::ScreenRect area = core::UIRect::usableArea();
    // With the area starting at x = 100 and a scale of 2, screen x = 500 becomes 200.
    return (screen - area.min) / core::UIRect::layoutScale();
}

}  // namespace

bool reducedMotion() { return core::settings().getInt(kReducedMotionKey, 0) != 0; }

void playSound(const std::string& clip, float volume) {
    auto sound = core::engine().assets().clip(clip);
    if (!sound) {
        core::log::error("No sound clip \"" + clip + "\" in the scene's assets");
        return;
    }
    // One voice object per scene; a scene load takes it away with the rest.
    static core::Ref<core::AudioSource> voice;
    if (!voice) {
        core::GameObject& o = core::engine().createObject("FeedbackVoice");
        auto& source = o.addComponent<core::AudioSource>();
        source.playOnStart = false;
        voice = &source;
    }
    voice->playOneShot(sound, volume);
}

void squash(core::GameObject& landed, float amount) {
    if (reducedMotion()) return;
    auto& effect = componentOn<FeedbackSquash>(landed);
    effect.amount = amount;
    // popIn uses the same component, so its flight time must be cleared or a plain squash would
    // repeat the old flight.
    effect.flyTime = 0;
    effect.Play();
}

void popIn(core::GameObject& arrived, core::Vec3 fromWorld) {
    if (reducedMotion()) return;
    auto& effect = componentOn<FeedbackSquash>(arrived);
    effect.amount = 0.3f;
    // An offset from the resting place, not a position: arriving at (2, 1, 0) from (0, 5, 0) gives
    // (-2, 4, 0).
    effect.flyFrom = fromWorld - arrived.transform().position();
    effect.flyTime = kPopInSeconds;
    effect.Play();
}

void shakeCamera(float degrees, float seconds) {
    if (reducedMotion()) return;
    core::Camera* camera = core::Camera::main();
    if (!camera) return;
    componentOn<FeedbackShake>(camera->gameObject()).Shake(degrees, seconds);
}

void flyToCounter(core::Vec3 fromWorld, core::GameObject& counter, int icons, const std::string& sprite) {
    core::Camera* camera = core::Camera::main();
    core::GameObject* canvas = canvasOf(counter);
    auto* target = counter.getComponent<core::UIRect>();
    auto picture = core::engine().assets().sprite(sprite);
    // When the flight cannot or should not be shown, the coin sound still marks the gain. Only a
    // missing sprite is logged as an error.
    if (reducedMotion() || !camera || !canvas || !target || !picture || icons <= 0) {
        if (!picture) core::log::error("No sprite \"" + sprite + "\" in the scene's assets");
        playSound("coin", 0.7f);
        return;
    }
    core::Vec3 seen = camera->worldToScreenPoint(fromWorld);
    core::Vec2 from = referencePoint({seen.x, seen.y});
    core::Vec2 to = referencePoint(target->screenRect().center());
    playSound("whoosh", 0.6f);
    for (int i = 0; i < icons; ++i) {
        core::GameObject& icon = core::engine().createObject("FlyingIcon", &canvas->transform());
        auto& rect = icon.addComponent<core::UIRect>();
        rect.anchor = {0, 0};
        rect.pivot = {0.5f, 0.5f};
        rect.size = {kIconSize, kIconSize};
        rect.offset = from;
        auto& image = icon.addComponent<core::UIImage>();
        image.sprite = picture;
        image.color.a = 0;
        auto& flight = icon.addComponent<FeedbackFlight>();
        // Each icon leaves from a little apart, so a handful reads as a handful.
        float spread = static_cast<float>(i % 3 - 1) * 24;
        // Icons 0 to 3 start at (-24, 0), (0, 18), (24, 0) and (-24, 18) from the source point,
        // and icon 3 leaves after 0.21 seconds.
        flight.from = from + core::Vec2{spread, static_cast<float>(i % 2) * 18};
        flight.to = to;
        flight.delay = kIconGap * static_cast<float>(i);
    }
}

void easeFill(core::UIImage& image, float target, float perSecond) {
    // Meant to be called every frame. At 5 per second and a frame of 0.1 seconds, half of the gap
    // closes each time: 0, 0.5, 0.75 towards 1. The cap of 1 stops a long frame from overshooting,
    // and the snap below 0.001 ends an approach that would otherwise only creep closer.
    float step = std::min(1.0f, perSecond * core::frameTime());
    float fill = image.fillAmount() + (target - image.fillAmount()) * step;
    image.setFillAmount(std::abs(target - fill) < 0.001f ? target : fill);
}

void burstConfetti(core::GameObject& confetti) {
    confetti.setActive(true);
    for (auto* emitter : confetti.getComponents<core::ParticleEmitter>()) emitter->Play();
    playSound("confetti");
}

void countUp(core::UIText& label, int to, const std::string& prefix, const std::string& suffix, float seconds) {
    auto& counter = componentOn<FeedbackCountUp>(label.gameObject());
    counter.to = to;
    counter.prefix = prefix;
    counter.suffix = suffix;
    counter.duration = seconds;
    counter.Play();
}

}  // namespace shell
