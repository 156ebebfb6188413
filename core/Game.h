#pragma once
// What game code sees of the engine: objects, components and their hooks,
// transforms, searches, destroying and cloning, time, input, sequences and
// delayed calls, audio, haptics, UI widgets, settings by key, random and the
// log. The shell and the games include this; a game's source file adds
// core/Registration.h for its describe() and SNACKBOX_REGISTER lines.
//
// A few services are included by the files that use them, so that touching
// one rebuilds those files only: tweens (core/Tween.h), the UI system
// (core/UISystem.h), adverts (core/AdSdk.h), remote configuration
// (core/RemoteConfig.h) and links (core/UrlOpener.h).
//
// What runs the engine (core/EngineHost.h, harness/), its own parts, scene
// data, asset loading and settings storage stay out of games' reach.
#include "core/Engine.h"
#include "core/GameSettings.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/Sequence.h"

// Declaring a component type to the scene files (the registration itself is
// core/Registration.h).
#include "core/Describe.h"

// Building blocks of scenes.
#include "core/Animator.h"
#include "core/AudioSource.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Collider.h"
#include "core/Contact.h"
#include "core/HapticsController.h"
#include "core/Light.h"
#include "core/MeshRenderer.h"
#include "core/MusicPlayer.h"
#include "core/ParticleEmitter.h"
#include "core/Rigidbody.h"
#include "core/SphereCollider.h"
#include "core/SpriteRenderer.h"
#include "core/Template.h"
#include "core/UIButton.h"
#include "core/UIImage.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"

// Haptic requests by kind.
#include "core/Haptics.h"
