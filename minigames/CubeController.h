#pragma once
// The body of a snake: a list of body parts that GrowSnake extends with fresh
// clones of the body template. Nothing here moves the head or the body; the
// speed, steering and spacing settings are kept for the scene editor only.
#include <vector>

#include "core/Game.h"

class CubeController : public core::Component {
public:
    float MoveSpeed = 5;
    float SteerSpeed = 180;
    float Steerdirection = 0;
    int gap = 0;
    core::TemplateRef bodyPrefab;
    // Oldest first.
    std::vector<core::Ref<core::GameObject>> bodyPartrs;
    std::vector<core::Vec3> positionHistory;

    // Clones the body template where the template itself stands, with no parent.
    void GrowSnake();
    static void describe(core::TypeBuilder<CubeController>& t);
};
