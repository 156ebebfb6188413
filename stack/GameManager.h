#pragma once
// The runner: carries the pile forward, steers toward the slider, turns
// pickups into pieces on the pile, reacts to the finish markers, and at the
// "End" marker shifts the pile onto the serving plate.
#include <string>
#include <vector>

#include "core/Game.h"
#include "shell/SandwichStack/AudioManager.h"
#include "stack/SprinklerParent.h"
#include "stack/UIManager.h"

namespace SandwichStack {

class GameManager : public core::Component {
public:
    std::vector<core::Ref<core::GameObject>> panCakes;
    core::Ref<core::Transform> EndChars;
    core::Ref<core::GameObject> SnadwichTop;
    core::Ref<core::Transform> Player;
    core::Ref<core::Camera> cam;
    core::Ref<core::GameObject> camPos;
    core::Ref<core::UISlider> moveSlider;
    core::Ref<core::GameObject> endChar;
    core::Ref<core::GameObject> endChair;
    core::Ref<core::GameObject> orbit;
    core::Ref<core::GameObject> prevTemp;
    core::Ref<core::Animator> anim;
    core::TemplateRef HotPepperPrefab, panCakePrefab, TomatoPrefab, LettucePrefab, CheesePrefab, HotPepperGreenPrefab,
        eggPrefab, ChickenPrefab;
    core::Ref<core::GameObject> endPlate;
    core::TemplateRef poof;
    core::Ref<core::GameObject> conf;
    float forwardSpeed = 0;
    float slideSpeed = 0;
    float addHeight = 0;
    float delayTime = 0;
    core::Ref<SprinklerParent> parent;
    bool end = false;
    core::Ref<AudioManager> aman;
    int Count = 0;

    void onStarted() override;
    void onFrame() override;
    void onTriggerEntered(core::Collider& other) override;
    void ScoreUpdate();
    // A piece has left the pile: the ones above it settle onto the one below
    // and the top bun follows, so nothing floats over the gap.
    void settlePile();
    // An obstacle knocked a piece off: counted, and named for the lose panel.
    void noteKnock(const std::string& hazard);
    int piecesLostSoFar() const { return piecesLost; }
    static bool FastApproximately(float a, float b, float threshold);
    static void describe(core::TypeBuilder<GameManager>& t);

private:
    core::Ref<UIManager> uman;
    bool endPan = false;
    bool once = false;
    bool once1 = false;
    bool camMove = false;
    float delay = 0;

    // Dragging anywhere off the controls steers like the slider's knob: the
    // value moves with the finger from where it went down.
    bool dragging = false;
    float dragFromX = 0;
    float dragFromValue = 0;
    // What the lose panel tells: the pieces obstacles took, and the last obstacle.
    int piecesLost = 0;
    std::string lastHazard;
    void steerByDrag();
    void steerByKeys();
    static constexpr float kKeySteerSeconds = 1.25f;

    void pickUp(const core::TemplateRef& prefab, core::Collider& pickup);
    void EndPanShift();
    void playSound(int index);
};

}  // namespace SandwichStack
