#pragma once
// Feedback a player sees and hears when something happens: a squash where a
// thing lands, a little camera shake on a hit, coins flying to their counter,
// a confetti burst and a reward counted up on a win, and a named sound.
//
//   shell::squash(slice);                            // it lands
//   shell::popIn(piece, pickup.transform().position()); // it flies from there onto the pile
//   shell::shakeCamera();                            // a hit
//   shell::flyToCounter(cash.position(), *cashLabel);   // coins to the counter
//   shell::burstConfetti(*confetti);                 // a win
//   shell::countUp(*rewardLabel, 12, "+", "");       // the reward, counted
//   shell::playSound("tower_place");
//
// Everything here changes only the look (renderers' draw adjustment, the
// camera's drawn view, UI made for the effect): no transform, collider or
// rule value moves. Stored "ReducedMotion" 1 turns the shake, the squash and
// the flights off; sounds, confetti and counting stay.
#include <string>

#include "core/Game.h"

namespace shell {

inline constexpr const char* kReducedMotionKey = "ReducedMotion";

bool reducedMotion();

// Plays the clip asset of that name once; an unknown name is one error line.
void playSound(const std::string& clip, float volume = 1);

// Squashes the object's look (and its children's) and lets it spring back.
void squash(core::GameObject& landed, float amount = 0.25f);
// The object's look flies from a world point to where it is, and pops.
void popIn(core::GameObject& arrived, core::Vec3 fromWorld);
// A short shake of the main camera's view, `degrees` at its strongest.
void shakeCamera(float degrees = 0.8f, float seconds = 0.3f);
// `icons` coin icons (sprite asset `sprite`) fly from a world point to the
// counter widget; each arrival plays "coin".
void flyToCounter(core::Vec3 fromWorld, core::GameObject& counter, int icons = 1,
                  const std::string& sprite = "common_coin");
// Turns the confetti object on (starting its emitters again) with a "confetti" pop.
void burstConfetti(core::GameObject& confetti);
// Moves the image's fill part of the way toward `target` for this frame, at
// `perSecond`, landing exactly on it once within a thousandth: a bar that fills smoothly.
void easeFill(core::UIImage& image, float target, float perSecond);
// The label counts from 0 up to `to` as prefix + number + suffix, ending exactly there.
void countUp(core::UIText& label, int to, const std::string& prefix = "", const std::string& suffix = "",
             float seconds = 0.8f);

}  // namespace shell
