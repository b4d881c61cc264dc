#include "PhysicsScene.h"

#include "platform/physics/PhysicsDebugDraw.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

TEST(PhysicsDebugDraw, LinesShowShapesContactsAndWheels) {
    PhysicsScene scene;
    scene.Ground();
    scene.Box("Box", {5, 0.5f, 0}, {1, 1, 1}, 10.0f);
    CarParts car = scene.Car("Car", {0, 0.75f, 0});
    scene.Step(20);
    PhysicsDebugLineList lines;
    PhysicsDebugDraw::Draw(scene.physics, lines);

    auto count = [&](const Color& colour) {
        size_t n = 0;
        for (const auto& l : lines.lines) n += l.color == colour;
        return n;
    };
    // A box's wireframe is 12 edges; the ground, the box and the car body are boxes.
    EXPECT_GE(lines.lines.size(), 36u);
    EXPECT_GE(count({0.2f, 0.9f, 0.3f, 1.0f}), 24u);                          // two bodies
    EXPECT_EQ(count({1.0f, 0.2f, 0.2f, 1.0f}) % 3, 0u);                       // contact crosses
    EXPECT_GE(count({1.0f, 0.2f, 0.2f, 1.0f}), 3u);                           // the box on the ground
    EXPECT_EQ(count({0.3f, 0.5f, 1.0f, 1.0f}), 4u);                           // one suspension per wheel
    EXPECT_EQ(count({1.0f, 1.0f, 1.0f, 1.0f}), 4u);                           // and its ground normal
    for (const auto& l : lines.lines) {
        if (l.color != Color{0.3f, 0.5f, 1.0f, 1.0f}) continue;
        EXPECT_NEAR(glm::length(l.to - l.from), car.wheels[0]->SuspensionExtension(), 1e-3f);
    }
}

} // namespace
} // namespace Crashmoor::Testing
