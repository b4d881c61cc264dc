// The bar value and the two small effects the HUD, the rating lines and the tutorial share.

#include "../platform/ui/UiFixture.h"
#include "hud/ActivateAlphaEffect.h"
#include "hud/ActivateScaleEffect.h"
#include "hud/RoundBar.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace Crashmoor::Testing {
namespace {

// Drives RoundBar, ActivateScaleEffect and ActivateAlphaEffect on bare objects, without the HUD.
// The bar is a plain value that writes through to an image, while the two effects are components
// that start when enabled and advance with Frame(), sixty frames making their one second.
class HudEffectsTest : public UiFixture {};

TEST_F(HudEffectsTest, RoundBarMapsValuesBetweenItsBordersAndClamps) {
    GameObject* canvas = MakeCanvas();
    auto* image = MakeElement(canvas, "Bar", Vector2(0.5f), Vector2(0.0f), Vector2(100.0f, 10.0f))->AddComponent<Image>();
    RoundBar bar(Ref<Image>(image), 0.2f, 0.7f);
    struct Case {
        float value, fill;
    };
    // The value picks a point between the borders: 0.5 gives 0.2 + 0.5 × (0.7 - 0.2) = 0.45.
    // Values outside 0 to 1 stop at the nearer border, so -3 gives 0.2 and 9 gives 0.7.
    for (const Case c : {Case{0.0f, 0.2f}, Case{1.0f, 0.7f}, Case{0.5f, 0.45f}, Case{-3.0f, 0.2f}, Case{9.0f, 0.7f}}) {
        bar.SetFillAmount(c.value);
        EXPECT_NEAR(image->FillAmount(), c.fill, 1e-6f) << "value " << c.value;
        EXPECT_NEAR(bar.FillAmount(), c.fill, 1e-6f) << "reading gives the image's fill";
    }
    bar.SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(image->GetColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

// A default-made bar has no image; writes are dropped, so reading gives zero and not the 0.8 just
// set.
TEST_F(HudEffectsTest, RoundBarWithoutImageIsEmptyTransparentAndIgnoresWrites) {
    RoundBar bar;
    bar.SetFillAmount(0.8f);
    bar.SetColor(Color(1.0f));
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_EQ(bar.GetColor(), Color(0.0f));
}

TEST_F(HudEffectsTest, ScalePulseJumpsToDoubleAndShrinksBackInOneSecond) {
    GameObject* o = world->CreateObject("Label");
    auto* pulse = o->AddComponent<ActivateScaleEffect>(); // enabling starts a pulse
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f);
    // Half a second takes the scale halfway from 2 back to 1.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 1.5f, 0.02f);
    pulse->ActivateEffect(); // restarts from the peak
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().y, 2.0f);
    // Ten frames more than the pulse lasts, so the scale has settled on exactly 1.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().z, 1.0f);
    EXPECT_EQ(pulse->Progress(), 0.0f);
    pulse->ActivateEffect();
    pulse->SetEnabled(false); // disabling ends the pulse at normal size
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(HudEffectsTest, AlphaFadeRestartsOnEveryEnableAndRemovesItselfWhenAsked) {
    GameObject* o = world->CreateObject("Hint");
    auto* group = o->AddComponent<CanvasGroup>();
    // Adding the effect enables it, which zeroes the alpha before a frame has run.
    auto* fade = o->AddComponent<ActivateAlphaEffect>();
    EXPECT_EQ(group->Alpha(), 0.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f) << "the default curve is linear";
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    EXPECT_EQ(group->Alpha(), 0.0f) << "enabling again restarts the fade";
    // One frame beyond the sixty of the fade. The component is gone by then, so it is looked up
    // again by type and `fade` is not used any more.
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(o->GetComponent<ActivateAlphaEffect>(), nullptr) << "removed after the fade by default";
}

} // namespace
} // namespace Crashmoor::Testing
