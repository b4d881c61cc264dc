#pragma once
// Debug lines of the physics world, for a renderer's debug view or a test.
//
// PhysicsDebugDraw::Draw sends line segments (world space, metres) to a PhysicsDebugLines:
// the wireframes of every collider (static grey, bodies green, triggers yellow), the contact
// points of the last step (red crosses) and each wheel's suspension (blue, from the top of
// the suspension to the wheel's centre) and ground normal (white). The renderer owns how
// and when they are shown; drawing changes nothing in the simulation.

#include "platform/core/Math.h"

#include <vector>

namespace Crashmoor {

class PhysicsWorld;

class PhysicsDebugLines {
public:
    virtual ~PhysicsDebugLines() = default;
    virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

// Keeps the lines it is given, for a renderer that draws them later (or a test).
class PhysicsDebugLineList : public PhysicsDebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };
    void DrawLine(const Vector3& from, const Vector3& to, const Color& color) override { lines.push_back({from, to, color}); }
    std::vector<Line> lines;
};

class PhysicsDebugDraw {
public:
    static constexpr float CONTACT_MARK = 0.1f; // half-size of a contact cross, metres
    static void Draw(PhysicsWorld& world, PhysicsDebugLines& lines);
};

} // namespace Crashmoor
