// The camera tuning panel from its real template: stored values reach the fight camera when
// the panel first runs, slider moves are shown, handed on and stored, an unchanged value
// writes nothing, and the box opens and closes with its button and F2.
#include "camera/CameraController.h"
#include "camera/CameraParameters.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/Template.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/SessionFixture.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// The fixture puts a camera rig into the session's world, and LoadPanel then builds the real panel
// beside it. A value travels from the stored preference or the default to the slider, its label
// and the CameraController, and a slider move takes the same way and is stored too. The order
// matters: preferences must be written, or the rig removed, before LoadPanel, because the panel
// reads and hands on its values in its first frame.
class CameraParametersTest : public SessionFixture {
protected:
    CameraParametersTest() {
        world->GetOrCreateSystem<UiSystem>();
        GameObject* rig = world->CreateObject("CameraRig");
        GameObject* eye = world->CreateObject("Camera", rig);
        // The starting place of 3 and -8 differs from the panel's defaults of 6.5 and -15.5, so
        // finding the defaults later proves that the panel set them.
        eye->GetTransform().SetLocalPosition(Vector3(0.0f, 3.0f, -8.0f));
        eye->AddComponent<Camera>();
        virtualCamera = rig->AddComponent<VirtualCamera>();
        controller = rig->AddComponent<CameraController>();
    }
    // The panel as a fight builds it; its first run happens in the next frame.
    CameraParameters* LoadPanel() {
        auto tpl = Resources::LoadTemplate("Main/CameraParameters");
        EXPECT_TRUE(tpl);
        // A missing template is recorded as a failure and returned as null. The caller's ASSERT
        // then ends the test, as ASSERT cannot be used in a function that returns a value.
        if (!tpl) return nullptr;
        GameObject* o = Instantiate(*world, *tpl, nullptr);
        Frames(1);
        return o->GetComponent<CameraParameters>();
    }
    VirtualCamera* virtualCamera = nullptr;
    CameraController* controller = nullptr;
};

// One row ties a preference key to its default and to the panel method that returns its slider.
// The method pointer lets one loop check all three sliders, through (panel->*r.slider)().
struct Row {
    const char* key;
    float defaultValue;
    CameraParameters::ParameterSlider& (CameraParameters::*slider)();
};
const Row ROWS[] = {{"CameraDistance", 15.5f, &CameraParameters::DistanceSlider},
                    {"CameraHeight", 6.5f, &CameraParameters::HeightSlider},
                    {"CameraAngle", 19.3f, &CameraParameters::AngleSlider}};

} // namespace

TEST_F(CameraParametersTest, DefaultsReachTheCameraAndAreShownWithOneDecimal) {
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel);
    for (const Row& r : ROWS) {
        CameraParameters::ParameterSlider& s = (panel->*r.slider)();
        EXPECT_EQ(s.PREF_KEY, r.key);
        EXPECT_FLOAT_EQ(s._savedValue, r.defaultValue) << r.key;
        // The test stops here if either part is missing, because the lines below read through both
        // pointers.
        ASSERT_TRUE(s.Slider && s.Label) << r.key;
        EXPECT_FLOAT_EQ(s.Slider->Value(), r.defaultValue) << r.key;
        EXPECT_FALSE(s._ignoreChanges) << r.key;
        // A default is shown and used but not stored, so the key exists only once a value has been
        // changed or set.
        EXPECT_FALSE(PlayerPrefs::HasKey(r.key)) << "loading writes nothing: " << r.key;
    }
    EXPECT_EQ(panel->DistanceSlider().Label->GetText(), "15.5");
    EXPECT_EQ(panel->AngleSlider().Label->GetText(), "19.3");
    // The distance of 15.5 is negated on its way to the camera, the height of 6.5 is not.
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().z, -15.5f);
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().y, 6.5f);
    EXPECT_NEAR(controller->SavedLocalAngle(), 19.3f, 1e-4f);
    ASSERT_TRUE(panel->Panel());
    // The closed box does not hold back the panel: the values checked above reached the camera
    // while it was inactive.
    EXPECT_FALSE(panel->Panel()->ActiveSelf()) << "the box is closed when a fight starts";
}

TEST_F(CameraParametersTest, StoredValuesWinOverTheDefaults) {
    PlayerPrefs::SetFloat("CameraDistance", 22.0f);
    PlayerPrefs::SetFloat("CameraHeight", 3.25f);
    PlayerPrefs::SetFloat("CameraAngle", 35.0f);
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().z, -22.0f);
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().y, 3.25f);
    EXPECT_NEAR(controller->SavedLocalAngle(), 35.0f, 1e-4f);
    // Only the label is cut to one decimal. The camera keeps the full 3.25, as the check above
    // shows.
    EXPECT_EQ(panel->HeightSlider().Label->GetText(), "3.2") << "one decimal";
    // The controller has the values after loading, but the rig's camera is read only after one
    // more frame has placed it.
    Frames(1);
    EXPECT_FLOAT_EQ(virtualCamera->CameraLocalPosition().z, -22.0f) << "the rig places its camera there";
}

TEST_F(CameraParametersTest, MovingASliderShowsHandsOnAndStores) {
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel);
    for (const Row& r : ROWS) {
        CameraParameters::ParameterSlider& s = (panel->*r.slider)();
        // 9 differs from all three defaults, so each SetValue is a real change and must call the
        // handler.
        s.Slider->SetValue(9.0f);
        EXPECT_FLOAT_EQ(s._savedValue, 9.0f) << r.key;
        // The fallback of -1 cannot be taken for the stored 9, so a missing key fails here.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(r.key, -1.0f), 9.0f) << r.key;
        EXPECT_EQ(s.Label->GetText(), "9.0") << r.key;
    }
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().z, -9.0f);
    EXPECT_FLOAT_EQ(controller->SavedLocalPosition().y, 9.0f);
    EXPECT_NEAR(controller->SavedLocalAngle(), 9.0f, 1e-4f);
    // No frame has run since the slider moved, so the tilt goes straight to the camera's
    // transform.
    EXPECT_NEAR(controller->GetCamera()->GetTransform().LocalEulerAngles().x, 9.0f, 1e-3f) << "the camera tilts at once";
}

TEST_F(CameraParametersTest, TheValueItAlreadyHasWritesNothing) {
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel);
    CameraParameters::ParameterSlider& s = panel->DistanceSlider();
    // The slider's own event does not fire for its current value; the panel's guard is
    // what stops a handler call with the saved value.
    s.OnSliderChanged(15.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("CameraDistance"));
    s.OnSliderChanged(20.0f);
    // The key is removed by hand while the panel still remembers 20. If the second call wrote
    // anything, the key would be back, so the guard must compare with the saved value and not with
    // the preferences.
    PlayerPrefs::DeleteKey("CameraDistance");
    s.OnSliderChanged(20.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("CameraDistance")) << "the same value a second time is not written again";
}

TEST_F(CameraParametersTest, ButtonAndF2OpenAndCloseTheBox) {
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel && panel->Panel());
    GameObject* box = panel->Panel();
    // Switch changes the box within the call, so no frame is needed. The key taps below do need
    // one, since input is read while a frame runs.
    panel->Switch();
    EXPECT_TRUE(box->ActiveSelf());
    panel->Switch();
    EXPECT_FALSE(box->ActiveSelf());
    input->Tap(KeyCode::F2);
    Frames(1);
    EXPECT_TRUE(box->ActiveSelf());
    input->Tap(KeyCode::F2);
    Frames(1);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(CameraParametersTest, WithNoFightCameraTheValuesAreOnlyShown) {
    // The rig must be gone before the panel loads, so the destroy comes first and a frame lets it
    // take effect. The panel then has no controller to hand its values to.
    world->Destroy(&controller->GetGameObject());
    Frames(1);
    CameraParameters* panel = LoadPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->DistanceSlider().Label->GetText(), "15.5");
    panel->DistanceSlider().Slider->SetValue(12.0f);
    // Moving the slider still stores the value, so a later fight with a camera can use it.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CameraDistance", -1.0f), 12.0f);
}

TEST_F(CameraParametersTest, ASliderCallsItsHandlerOnceOnLoadAndOncePerNewValue) {
    // The row is built by hand without a panel or a camera, so the recorded calls come from this
    // one slider alone.
    GameObject* o = world->CreateObject("Row");
    CameraParameters::ParameterSlider row;
    row.Slider = o->AddComponent<Slider>();
    // The range is set before the keys so that both 6.5 and 8 fit into it.
    row.Slider->SetRange(0.0f, 20.0f);
    row.Label = o->AddComponent<Text>();
    std::vector<float> calls;
    row.SetKeys("CameraHeight", 6.5f, [&calls](float v) { calls.push_back(v); });
    ASSERT_EQ(calls, std::vector<float>{6.5f}) << "loading shows the default once";
    row.Slider->SetValue(8.0f);
    row.Slider->SetValue(8.0f); // the same value: the slider stays quiet
    row.OnSliderChanged(8.0f);  // and the panel too, if asked
    // Two entries for four chances to call: loading gives 6.5, the first move gives 8, and both
    // repeats of 8 add nothing.
    EXPECT_EQ(calls, (std::vector<float>{6.5f, 8.0f}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CameraHeight", -1.0f), 8.0f);
    EXPECT_EQ(row.Label->GetText(), "8.0");
}
