// Letterboxing of the portrait picture and the radial fill's geometry.
#include <gtest/gtest.h>

#include <vector>

#include "app/Letterbox.h"
#include "app/UiRenderer.h"

namespace {

TEST(Letterbox, FillsPortraitScreensFrom16By9To21By9AndBarsTheRest) {
    struct Case {
        int width, height;
        app::Viewport expected;
    } cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // 16:9
        {1170, 2532, {0, 0, 1170, 2532}},   // 19.5:9, a 390x844 phone at 3x: no bars
        {1080, 2520, {0, 0, 1080, 2520}},   // 21:9
        {720, 2000, {0, 160, 720, 1680}},   // taller still: the 21:9 picture, bars above and below
        {1440, 1280, {360, 0, 720, 1280}},  // a landscape window: the 9:16 picture, bars left and right
        {0, 0, {0, 0, 1, 1}},               // minimised window: still a usable size
    };
    for (const auto& c : cases) EXPECT_EQ(app::letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(Letterbox, WindowPointsBecomeViewportPixelsFromTheBottomLeft) {
    app::Viewport v = app::letterbox(2880, 2560);  // a 1440x1280 window at double density
    EXPECT_EQ(v, (app::Viewport{720, 0, 1440, 2560}));
    glm::vec2 p = app::windowToViewport({360, 0}, {1440, 1280}, {2880, 2560}, v);  // top-left of the picture
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 2560);
    p = app::windowToViewport({1080, 1280}, {1440, 1280}, {2880, 2560}, v);  // bottom-right
    EXPECT_FLOAT_EQ(p.x, 1440);
    EXPECT_FLOAT_EQ(p.y, 0);
}

float coveredArea(const std::vector<app::Vertex2D>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(RadialFill, SweepsClockwiseFromTheTopWithStraightEdges) {
    struct Case {
        app::Rect2D rect;
        float amount, expectedShare;
    } cases[] = {
        {{0, 0, 100, 100}, 0, 0},          {{0, 0, 100, 100}, 0.125f, 0.125f},  // top centre to the top-right corner
        {{0, 0, 100, 100}, 0.25f, 0.25f},                                       // the top-right quadrant
        {{0, 0, 100, 100}, 1, 1},          {{0, 0, 100, 100}, 3, 1},            // kept in range
        {{10, 20, 200, 50}, 0.5f, 0.5f},                                        // a wide rect: the right half
        {{10, 20, 200, 50}, 0.75f, 0.75f},
    };
    for (const auto& c : cases) {
        std::vector<app::Vertex2D> triangles;
        app::radialFill(c.rect, c.amount, {1, 1, 1, 1}, triangles);
        EXPECT_NEAR(coveredArea(triangles), c.expectedShare * c.rect.width * c.rect.height, 0.01f)
            << "amount " << c.amount;
    }
    // A quarter turn covers the right upper quadrant only.
    std::vector<app::Vertex2D> quarter;
    app::radialFill({0, 0, 100, 100}, 0.25f, {1, 1, 1, 1}, quarter);
    for (const auto& v : quarter) {
        EXPECT_GE(v.position.x, 50 - 1e-3f);
        EXPECT_GE(v.position.y, 50 - 1e-3f);
    }
}

}  // namespace
