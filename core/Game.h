#pragma once
// Everything game code sees of the engine: the running engine (objects,
// searches, scenes, time, delayed calls and sequences, settings, log, random),
// the components a scene is made of, and the services a game asks for by type.
// The shell and the games include this and nothing else of core/; what runs the
// engine (core/EngineHost.h) and the engine's own parts stay out of their reach.
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/Sequence.h"
#include "core/Settings.h"

// Declaring a component type to the scene files.
#include "core/Describe.h"
#include "core/Registry.h"

// Building blocks of scenes.
#include "core/Animator.h"
#include "core/Assets.h"
#include "core/AudioSource.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Collider.h"
#include "core/Contact.h"
#include "core/HapticsController.h"
#include "core/Light.h"
#include "core/MeshRenderer.h"
#include "core/MusicPlayer.h"
#include "core/NumberText.h"
#include "core/ParticleEmitter.h"
#include "core/Rigidbody.h"
#include "core/SphereCollider.h"
#include "core/SpriteRenderer.h"
#include "core/Template.h"
#include "core/Tween.h"
#include "core/UIButton.h"
#include "core/UIImage.h"
#include "core/UIRect.h"
#include "core/UISlider.h"
#include "core/UIText.h"

// Services a game finds by type.
#include "core/AdSdk.h"
#include "core/Haptics.h"
#include "core/RemoteConfig.h"
#include "core/UISystem.h"
#include "core/UrlOpener.h"
