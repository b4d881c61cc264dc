// The joystick variant's practice windows, on their own while the game is frozen: a steady
// hold closes the nitro and reverse lessons after one sample per image, a loose hold steps
// back, the steering lesson needs both sides, and a window shown again (also one authored
// as shown and hidden at preparation) runs its lesson from the start and still closes.
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/SessionFixture.h"
#include "tutorial/TutorialHitWindow.h"
#include "tutorial/TutorialNitroWindow_Joystick.h"
#include "tutorial/TutorialReverseWindow.h"
#include "tutorial/TutorialSteerWindow.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

class TutorialWindows : public SessionFixture {
protected:
    TutorialWindows() { Time::SetTimeScale(0.0f); }

    // Made hidden; a test shows it and then takes its stick, as a player does: the first
    // sample, taken as the window appears, finds the stick untouched.
    template <class W>
    W* MakeHoldWindow(int images) {
        GameObject* root = world->CreateObject("Window");
        root->SetActive(false);
        auto* w = root->AddComponent<W>();
        GameObject* stickObject = world->CreateObject("Stick", root);
        stick = stickObject->AddComponent<VirtualJoystick>();
        stick->SetCenter({100.0f, 100.0f});
        stick->SetRadius(50.0f);
        w->_joystick = stick;
        for (int i = 0; i < images; ++i) {
            GameObject* o = world->CreateObject("Step", root);
            o->AddComponent<RectTransform>();
            w->_images.push_back(o->AddComponent<Image>());
        }
        return w;
    }
    void Hold(const Vector2& direction) {
        if (!stick->IsDragging()) stick->BeginDrag(stick->Center());
        stick->Drag(stick->Center() + direction * stick->Radius());
    }
    // Real seconds of frames.
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }

    VirtualJoystick* stick = nullptr;
};

TEST_F(TutorialWindows, ASteadyHoldUpClosesTheNitroLessonAfterOneSamplePerImage) {
    auto* w = MakeHoldWindow<TutorialNitroWindow_Joystick>(4);
    w->GetGameObject().SetActive(true);
    Hold({0.0f, 1.0f});
    Seconds(0.5 + 4 * 0.5 - 0.1);
    EXPECT_TRUE(w->GetGameObject().ActiveSelf()) << "four held samples of half a second";
    Seconds(0.3);
    EXPECT_FALSE(w->GetGameObject().ActiveSelf());
}

TEST_F(TutorialWindows, ALooseHoldStepsBackNeverBelowNone) {
    auto* w = MakeHoldWindow<TutorialReverseWindow>(3);
    w->GetGameObject().SetActive(true);
    Hold({0.0f, -1.0f});
    Seconds(1.1); // samples at 0, 0.5 and 1.0 s
    EXPECT_EQ(w->LitImages(), 2);
    EXPECT_EQ(w->_images[0]->GetColor(), w->_activeColor);
    EXPECT_EQ(w->_images[2]->GetColor(), w->_inactiveColor);
    Hold({1.0f, 0.0f}); // sideways is not down
    Seconds(1.5);
    EXPECT_EQ(w->LitImages(), 0);
    Seconds(1.0);
    EXPECT_EQ(w->LitImages(), 0);
    EXPECT_TRUE(w->GetGameObject().ActiveSelf());
}

TEST_F(TutorialWindows, AWindowHiddenMidLessonStartsOverWhenShownAgainAndCloses) {
    auto* w = MakeHoldWindow<TutorialNitroWindow_Joystick>(3);
    w->GetGameObject().SetActive(true); // authored as shown
    Hold({0.0f, 1.0f});
    Seconds(0.6);
    ASSERT_GT(w->LitImages(), 0);
    w->GetGameObject().SetActive(false); // the canvas hides every window at preparation
    Frames(1);
    w->GetGameObject().SetActive(true);
    EXPECT_EQ(w->LitImages(), 0) << "the lesson starts over";
    Hold({0.0f, 1.0f}); // hiding the window let go of its stick
    Seconds(0.5 + 3 * 0.5 + 0.2);
    EXPECT_FALSE(w->GetGameObject().ActiveSelf());
}

TEST_F(TutorialWindows, SteeringNeedsBothSidesInEitherOrder) {
    GameObject* root = world->CreateObject("Steer");
    root->SetActive(false);
    auto* w = root->AddComponent<TutorialSteerWindow>();
    stick = world->CreateObject("Stick", root)->AddComponent<VirtualJoystick>();
    stick->SetCenter({100.0f, 100.0f});
    stick->SetRadius(50.0f);
    w->_joystick = stick;
    w->_leftImages.push_back(world->CreateObject("L", root)->AddComponent<Image>());
    w->_rightImages.push_back(world->CreateObject("R", root)->AddComponent<Image>());
    root->SetActive(true);
    Frames(2);
    Hold({1.0f, 0.0f});
    Seconds(2.0);
    EXPECT_TRUE(w->RightTurnReady());
    EXPECT_EQ(w->_rightImages[0]->GetColor(), w->_activeColor);
    EXPECT_TRUE(root->ActiveSelf()) << "the left turn is still to do";
    Hold({-1.0f, 0.0f});
    Seconds(0.5);
    EXPECT_TRUE(root->ActiveSelf()) << "a second of real time after both sides";
    Seconds(0.7);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(TutorialWindows, TheHitWindowClosesOnItsButtonAndPlacesItsRing) {
    GameObject* root = world->CreateObject("Hit");
    root->SetActive(false);
    auto* w = root->AddComponent<TutorialHitWindow>();
    auto* ring = world->CreateObject("Ring", root)->AddComponent<RectTransform>();
    ring->sizeDelta = {200.0f, 200.0f};
    w->_hitMask = ring;
    root->SetActive(true);
    Frames(2);
    w->SetMask({300.0f, 200.0f, 7.0f}, 1.5f);
    EXPECT_EQ(ring->anchoredPosition, Vector2(300.0f, 200.0f));
    EXPECT_EQ(ring->sizeDelta, Vector2(300.0f, 300.0f));
    Seconds(1.0);
    EXPECT_TRUE(root->ActiveSelf());
    w->Button_OnClick();
    Frames(2);
    EXPECT_FALSE(root->ActiveSelf());
}

} // namespace
