// Procedural meshes: closed, outward-facing, within their bounds, whatever the content says.
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
struct Case {
    const char* name;
    MeshShape shape;
    // The expected count, which also pins how inputs are corrected. A bevelled box has 6 faces and
    // 12 edges of two triangles each plus 8 corners, 44 in all. A cylinder of n sides has 2n
    // triangles around and n - 2 on each cap: 12 sides give 24 + 20, and a request for 1 side is
    // raised to 3, giving 6 + 2.
    size_t triangles;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
class MeshShapes : public ::testing::TestWithParam<Case> {};
} // namespace

TEST_P(MeshShapes, AreClosedOutwardAndInsideTheirBounds) {
    const Case& c = GetParam();
    const MeshData m = MeshBuilder::Build(c.shape);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.indices.size() / 3, c.triangles);
    // The zero-size box is thus checked against a half-size of 0.0005 on each axis, with 0.0001 of
    // tolerance.
    const Vector3 half = glm::max(c.shape.size, Vector3(0.001f)) * 0.5f; // sizes are raised to 1 mm
    Vector3 inside{0.0f};
    for (const MeshVertex& v : m.vertices) inside += v.position;
    // The mean of the vertices lies inside any convex shape, so it serves as the inner point
    // without knowing the kind of shape.
    inside /= static_cast<float>(m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
        const Vector3 local = v.position - c.shape.center;
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(local[k]), half[k] + 1e-4f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Convex shapes: every face looks away from a point inside.
        EXPECT_GE(glm::dot(v.normal, v.position - inside), -1e-4f);
    }
    // The emitted winding is the reverse of the right-hand rule about the normal (what the
    // left-handed view shows counter-clockwise).
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& cc = m.vertices[m.indices[i + 2]];
        // With a = (0,0,0), b = (1,0,0) and c = (0,1,0) the cross product is (0,0,1), so the
        // normal must point towards -z. A triangle without area gives 0 and fails as well.
        EXPECT_LT(glm::dot(glm::cross(b.position - a.position, cc.position - a.position), a.normal), 0.0f);
    }
}

// The names contain spaces, which GoogleTest does not allow in test names, so no name generator is
// passed: the cases are numbered and PrintTo shows the name.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(Case{"box", MeshShape{MeshKind::Box, {2, 1, 4}}, 12},
                      Case{"box off centre", MeshShape{MeshKind::Box, {1, 1, 1}, {3, 0, -2}}, 12},
                      Case{"bevelled box", MeshShape{MeshKind::BevelBox, {1.8f, 0.6f, 4}, {0, 0, 0}, 0.15f}, 6 * 2 + 12 * 2 + 8},
                      Case{"bevel deeper than the box", MeshShape{MeshKind::BevelBox, {1, 1, 1}, {0, 0, 0}, 5.0f}, 6 * 2 + 12 * 2 + 8},
                      Case{"wheel", MeshShape{MeshKind::Cylinder, {0.3f, 0.7f, 0.7f}, {0, 0, 0}, 0, 12, 0}, 12 * 2 + 10 * 2},
                      Case{"cylinder with too few sides", MeshShape{MeshKind::Cylinder, {1, 1, 1}, {0, 0, 0}, 0, 1, 1}, 3 * 2 + 1 * 2},
                      Case{"wedge", MeshShape{MeshKind::Wedge, {2, 1, 2}}, 8},
                      Case{"ramp", MeshShape{MeshKind::Ramp, {3, 1, 4}}, 8},
                      Case{"zero size", MeshShape{MeshKind::Box, {0, 0, 0}}, 12}));
