/*
 * Recomputes each body part's position from the head's transform in every late frame. Parts take
 * their place from the head and their own index, not from the part before them, so the body turns
 * rigidly with the head and nothing is carried between frames.
 */
#include "minigames/SnakeBodyLayout.h"

#include <algorithm>
#include <cmath>

#include "core/Registration.h"

core::Vec3 SnakeBodyLayout::placeOf(int index) const {
    // Settings below 1 count as 1, since both values divide below.
    int perRow = std::max(1, rowLength), perLayer = std::max(1, rowsPerLayer);
    // With 6 per row and 2 rows per layer, index 7 is row 1, step 1, five spacings back; index 12
    // starts row 2, on layer 1.
    int row = index / perRow, step = index % perRow;
    int layer = row / perLayer, rowInLayer = row % perLayer;
    // Even rows lead away from the head, odd rows come back beside them.
    int along = row % 2 == 0 ? step + 1 : perRow - step;
    core::Transform& head = snake->transform();
    core::Vec3 back = head.rotation() * glm::normalize(direction);
    core::Vec3 aside = head.rotation() * glm::normalize(side);
    return head.position() + back * (spacing * float(along)) + aside * (spacing * float(rowInLayer)) +
           core::Vec3(0, spacing * float(layer) + lift, 0);
}

void SnakeBodyLayout::onLateFrame() {
    core::Vec3 aside = snake->transform().rotation() * glm::normalize(side);
    float t = static_cast<float>(core::engine().gameTime());
    for (std::size_t i = 0; i < snake->bodyPartrs.size(); ++i) {
        auto& part = snake->bodyPartrs[i];
        if (!part) continue;
        // Each part lags the one before by 0.9 radians, so the sway travels down the body.
        float wave = sway * std::sin(t * 4 - float(i) * 0.9f);
        part->transform().setPosition(placeOf(static_cast<int>(i)) + aside * wave);
    }
}

void SnakeBodyLayout::describe(core::TypeBuilder<SnakeBodyLayout>& t) {
    t.field("snake", &SnakeBodyLayout::snake)
        .field("direction", &SnakeBodyLayout::direction)
        .field("side", &SnakeBodyLayout::side)
        .field("spacing", &SnakeBodyLayout::spacing)
        .field("lift", &SnakeBodyLayout::lift)
        .field("rowLength", &SnakeBodyLayout::rowLength)
        .field("rowsPerLayer", &SnakeBodyLayout::rowsPerLayer)
        .field("sway", &SnakeBodyLayout::sway);
}

SNACKBOX_REGISTER(SnakeBodyLayout, "SnakeBodyLayout");
