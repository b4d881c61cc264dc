// The camera's field of view and its projection between the world and the screen.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
// The screen size is static and shared by all cameras, so it is set before each test and put back
// afterwards. The raw camera pointer comes from an object in this fixture's world and is of use
// only while that world lives.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Camera::SetScreenSize(1280, 720);
        GameObject* o = world.CreateObject("Camera");
        camera = o->AddComponent<Camera>();
    }
    ~CameraTest() override { Camera::SetScreenSize(1280, 720); }
    World world;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(CameraTest, WorldPointsLandWhereThePlayerSeesThem) {
    camera->SetFieldOfView(90.0f); // tan(45°) = 1: at depth d the screen's half-height is d
    struct Case {
        const char* name;
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 10}, {640, 360, 10}},
        {"up is up the screen", {0, 10, 10}, {640, 720, 10}},
        {"right is right (left-handed frame)", {10 * 1280.0f / 720.0f, 0, 10}, {1280, 360, 10}},
        {"behind the camera has negative depth", {0, 0, -5}, {640, 360, -5}},
    };
    for (const Case& c : cases) {
        // At depth 10 the half-height is 10 and the half-width 10 * 1280 / 720, about 17.8. The
        // point (0, 10, 10) therefore lands at y = 360 + 360 = 720: screen y grows upwards from
        // the bottom.
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.name;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.name;
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f) << c.name;
    }
}

TEST_F(CameraTest, ProjectionFollowsTheCamerasPoseAndComesBack) {
    camera->GetTransform().SetPosition(Vector3(5.0f, 3.0f, -8.0f));
    camera->GetTransform().SetRotation(EulerToQuat(Vector3(20.0f, 35.0f, 0.0f)));
    const Vector3 point(2.0f, 1.0f, 6.0f);
    const Vector3 s = camera->WorldToScreenPoint(point);
    // The way back works because z of the screen point carries the depth; x and y alone would only
    // give a ray.
    const Vector3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, point), 0.0f, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewIsKeptSane) {
    // At 0 degrees the tangent used by the projection is 0 and at 180 it has no bound, so both
    // requests must end up between 1 and 179.
    camera->SetFieldOfView(0.0f);
    EXPECT_GE(camera->FieldOfView(), 1.0f);
    camera->SetFieldOfView(500.0f);
    EXPECT_LE(camera->FieldOfView(), 179.0f);
}

TEST_F(CameraTest, MainIsTheDeepestEnabledCameraOfTheRunningWorld) {
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    // The only camera is disabled, so null is expected; callers of Main have to allow for that.
    EXPECT_EQ(Camera::Main(), nullptr);
}
