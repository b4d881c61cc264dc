// Transforms: world pose from the hierarchy, reparenting, inverse transforms and angles.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
// Compares component by component, so a failure names the axis that is off. The tolerance absorbs
// float rounding in rotations.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

// Fixes the convention: y is up, z forward and x right, and a positive turn about up takes forward
// to right.
TEST(Transform, LeftHandedRotations) {
    ExpectNear(AngleAxis(90.0f, Vec3::Up) * Vec3::Forward, Vec3::Right);
    ExpectNear(EulerToQuat({0, 90, 0}) * Vec3::Forward, Vec3::Right);
    ExpectNear(EulerToQuat({90, 0, 0}) * Vec3::Forward, -Vec3::Up); // +x pitches the nose down
    // The middle angle must come back as 250, not as the equivalent -110.
    const Vector3 angles{10.0f, 250.0f, 30.0f};
    ExpectNear(QuatToEuler(EulerToQuat(angles)), angles, 1e-3f);
    ExpectNear(LookRotation(Vec3::Right) * Vec3::Forward, Vec3::Right);
}

TEST(Transform, WorldPoseFollowsParents) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", parent);
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalRotation(AngleAxis(90, Vec3::Up));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    Transform& t = child->GetTransform();
    // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about up to (2,
    // 0, 0), then moved by the parent's (10, 0, 0), giving (12, 0, 0).
    ExpectNear(t.Position(), {12, 0, 0});
    ExpectNear(t.Forward(), Vec3::Right);
    ExpectNear(t.LossyScale(), {2, 2, 2});
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
    // The same steps undone in reverse: subtract to (2, 0, 0), turn back to (0, 0, 2), halve to
    // (0, 0, 1). The direction below ignores position and scale, so its length stays 1.
    ExpectNear(parent->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(parent->GetTransform().InverseTransformDirection(Vec3::Right), Vec3::Forward);

    // Code that caches a world pose can compare versions, so a child's version has to change even
    // when just its parent was moved.
    const uint64_t before = t.Version();
    parent->GetTransform().Translate({0, 1, 0});
    EXPECT_NE(t.Version(), before) << "moving a parent moves the child";
    ExpectNear(t.Position(), {12, 1, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPose) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    GameObject* o = world.CreateObject("o");
    a->GetTransform().SetPosition({5, 0, 0});
    a->GetTransform().SetRotation(AngleAxis(45, Vec3::Up));
    b->GetTransform().SetPosition({0, 0, -3});
    o->GetTransform().SetPosition({1, 2, 3});

    // True keeps the world pose, so the local pose is recomputed against the turned and shifted
    // parent.
    o->SetParent(a, true);
    ExpectNear(o->GetTransform().Position(), {1, 2, 3});
    EXPECT_NEAR(QuatAngle(o->GetTransform().Rotation(), QuatIdentity), 0.0f, 1e-3f);
    // False keeps the local pose, so the object moves in the world. The new parent has no rotation
    // or scale, which is why adding its position gives the expected result.
    o->SetParent(b, false);
    const Vector3 local = o->GetTransform().LocalPosition();
    ExpectNear(o->GetTransform().Position(), local + Vector3{0, 0, -3});
    o->SetParent(nullptr, true);
    EXPECT_EQ(o->Parent(), nullptr);
    // An object detached from its parent joins the end of the world's root list.
    EXPECT_EQ(world.Roots().back().get(), o);

    LogCapture capture;
    a->SetParent(o);
    // By now a is a child of o, so this call would close a loop. It leaves the hierarchy as it
    // was, with a still under o.
    o->SetParent(a);
    a->SetParent(o); // a cycle: refused
    EXPECT_EQ(a->Parent(), o);
    EXPECT_TRUE(capture.Contains("descendant"));
}

// No frame is run here: the enable and disable hooks fire inside AddComponent and SetParent
// themselves. The object's own active setting is untouched by the inactive parent, so detaching it
// enables the component again.
TEST(Transform, ReparentingUnderAnInactiveParentDisables) {
    struct Flag : Component {
        bool enabled = false;
        void OnEnable() override { enabled = true; }
        void OnDisable() override { enabled = false; }
    };
    World world;
    GameObject* off = world.CreateObject("off");
    off->SetActive(false);
    GameObject* o = world.CreateObject("o");
    auto* f = o->AddComponent<Flag>();
    EXPECT_TRUE(f->enabled);
    o->SetParent(off);
    EXPECT_FALSE(f->enabled);
    EXPECT_FALSE(o->ActiveInHierarchy());
    o->SetParent(nullptr);
    EXPECT_TRUE(f->enabled);
}
