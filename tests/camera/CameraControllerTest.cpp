// The fight camera's lens and tuning values.
#include "camera/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

namespace {
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        auto rig = world.CreateDetached("CameraRig");
        GameObject* eye = world.CreateObject("Camera");
        eye->GetTransform().SetLocalPosition(Vector3(0.0f, 6.5f, -15.5f));
        eye->GetTransform().SetLocalEulerAngles(Vector3(19.3f, 0.0f, 0.0f));
        eye->AddComponent<Camera>()->SetFieldOfView(50.0f);
        GameObject* root = world.Adopt(std::move(rig), nullptr);
        eye->SetParent(root, false);
        virtualCamera = root->AddComponent<VirtualCamera>();
        controller = root->AddComponent<CameraController>();
    }
    World world;
    VirtualCamera* virtualCamera = nullptr;
    CameraController* controller = nullptr;
};
} // namespace

TEST_F(CameraControllerTest, TheLensWidensWithTheNitroFactor) {
    EXPECT_FLOAT_EQ(controller->BasicFov(), 50.0f) << "the authored lens";
    struct Step {
        float factor;
        float fov;
    };
    // The steps share one controller, so each starts from the factor before it and their order
    // matters. The lens is 50 x (1 + factor / 2): a factor of 0.5 gives 50 x 1.25 = 62.5.
    const Step steps[] = {
        {0.0f, 50.0f},  // the first 0 changes nothing: the last factor starts at 0
        {1.0f, 75.0f},  // full nitro: 1.5 times
        {0.5f, 62.5f},  // half: 1.25 times
        {0.5f, 62.5f},  // the same factor again: nothing
        {2.0f, 75.0f},  // beyond 1: clamped
        {0.0f, 50.0f},
    };
    for (const Step& s : steps) {
        controller->SetCameraFov(s.factor);
        EXPECT_FLOAT_EQ(virtualCamera->FieldOfView(), s.fov) << "factor " << s.factor;
    }
}

TEST_F(CameraControllerTest, TuningValuesPlaceTheCamera) {
    EXPECT_NEAR(controller->SavedLocalAngle(), 19.3f, 1e-3f);
    controller->ChangeCameraDistance(12.0f);
    controller->ChangeCameraHeight(4.0f);
    // A distance is given as a positive number and saved as a negative z, which puts the camera
    // behind the rig: 12 becomes -12.
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().z, -12.0f);
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().y, 4.0f);
    controller->SetFallingHeight(2.0f);
    // The frame is needed for the rig to take over the saved position. The falling height is added
    // there: 4 + 2 = 6.
    world.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(virtualCamera->CameraLocalPosition().z, -12.0f) << "the rig places its camera there";
    EXPECT_FLOAT_EQ(virtualCamera->CameraLocalPosition().y, 6.0f) << "height plus the falling height";
    controller->ChangeCameraAngle(30.0f);
    // The tilt is read from the camera itself with no frame in between, so it does not wait for
    // the rig as the position does.
    EXPECT_NEAR(controller->GetCamera()->GetTransform().LocalEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(CameraControllerTest, WithNoPlayerTheCameraWaitsUnlinked) {
    world.RunFrame(1.0 / 60.0);
    world.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(controller->IsReady());
    EXPECT_EQ(controller->State(), CameraController::CameraState::Idle);
    // The controller is registered as the current one even while it has no player to follow.
    EXPECT_EQ(CameraController::Current(), controller);
}
