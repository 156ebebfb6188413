#pragma once
// Lays the snake's body parts out behind its head, so that each GrowSnake
// shows: parts follow one another at `spacing` along `direction` (in the
// head's own axes) for `rowLength` parts, then the body turns back in a
// row beside the last, coiling instead of running off the floor. After
// `rowsPerLayer` rows side by side the coil goes on a layer higher, so that
// a long snake piles up where it can be seen instead of leaving the screen
// sideways. A small sway down the body keeps it alive.
#include "core/Game.h"
#include "minigames/CubeController.h"

class SnakeBodyLayout : public core::Component {
public:
    core::Ref<CubeController> snake;
    core::Vec3 direction{0, 0, 1};  // head's local axes: the way the body trails
    core::Vec3 side{-1, 0, 0};      // head's local axes: where the next row goes
    float spacing = 0.75f;
    float lift = -0.05f;  // parts sit a little lower than the head
    int rowLength = 6;
    int rowsPerLayer = 2;
    float sway = 0.12f;  // sideways, in units; 0 holds the body still

    void onLateFrame() override;
    // Where part `index` (0 = next to the head) belongs, before the sway.
    core::Vec3 placeOf(int index) const;
    static void describe(core::TypeBuilder<SnakeBodyLayout>& t);
};
