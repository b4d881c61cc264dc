// What the screen effects hand their shaders: the nitro's blur, the grass's tramplers, and
// the grass's lean.
#include "effects/GrassField.h"
#include "effects/GrassTrampleFeature.h"
#include "effects/GrassTrampleObject.h"
#include "effects/RadialBlurFeature.h"
#include "effects/RadialBlurPass.h"
#include "effects/RadialBlurScript.h"
#include "platform/core/Engine.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "session/GlobalVariables.h"

#include <gtest/gtest.h>

#include <memory>

namespace Crashmoor {
namespace {

// Checks the numbers the screen effects compute, headless: blur and grass classes are either
// called directly or run as components through World frames. The blur takes its strength from the
// static GlobalVariables::RadialBlurValue, which outlives a test, so the tests that set it put it
// back to 0. The grass tests go from trample objects through the feature to its array of
// positions, and from there to the lean of the tufts. ParameterOf reads the x of a uniform and
// returns -1 for one that was not set; no test expects -1, so a missing uniform fails the
// comparison.
float ParameterOf(FullScreenPass& pass, const std::string& name) {
    for (const auto& p : pass.Parameters())
        if (p.uniform == name) return p.value.x;
    return -1.0f;
}

TEST(RadialBlur, DownSampleOfZeroOrLessIsUsedAsOne) {
    auto material = std::make_shared<FullScreenPass>("blur", "x");
    struct Case {
        int given, used, width, height;
    };
    // The scaled size is the screen size divided by the factor in use, rounded down: 1280 / 7 =
    // 182.86 gives 182 and 720 / 7 = 102.86 gives 102. Zero and -5 fall back to 1, so the size
    // stays 1280 x 720.
    for (const Case& c : {Case{0, 1, 1280, 720}, Case{-5, 1, 1280, 720}, Case{40, 40, 32, 18}, Case{7, 7, 182, 102}}) {
        RadialBlurPass pass(material, c.given, 0.38f);
        EXPECT_EQ(pass.BlurDownSample(), c.used) << c.given;
        int w = 0, h = 0;
        pass.DownscaledSize(1280, 720, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    EXPECT_FALSE(RadialBlurPass(nullptr, 40, 0.38f).IsActive()) << "no material, no pass";
}

TEST(RadialBlur, NitroPushSetsIntensityAndFadeRadius) {
    auto material = std::make_shared<FullScreenPass>("blur", "x");
    RadialBlurPass pass(material, 40, 0.38f);
    // The pass is built once, before the loop, so Execute has to read the global afresh on each
    // call. Both uniforms scale with it: at 0.5 the intensity is 0.5 and the fade radius 0.38 *
    // 0.5 = 0.19.
    for (float v : {0.0f, 0.5f, 1.0f}) {
        GlobalVariables::RadialBlurValue = v;
        pass.Execute();
        EXPECT_FLOAT_EQ(ParameterOf(*material, "_Intensity"), v);
        EXPECT_FLOAT_EQ(ParameterOf(*material, "_FadeRadius"), 0.38f * v);
    }
    GlobalVariables::RadialBlurValue = 0.0f;
}

TEST(RadialBlur, FeatureJoinsTheFrameChainOnceARendererIsThereAndLeavesWithIt) {
    World world;
    GameObject* o = world.CreateObject("Effects");
    auto* feature = o->AddComponent<RadialBlurFeature>();
    world.RunFrame(1.0 / 60.0);
    // With no device attached the feature must live through a frame and simply wait; the same
    // feature joins in the later frame, without being created again.
    EXPECT_FALSE(feature->InChain()) << "no renderer headless";
    NullGraphicsDevice device;
    RenderSystem& render = world.GetOrCreateSystem<RenderSystem>();
    render.Attach(device);
    GlobalVariables::RadialBlurValue = 0.8f;
    world.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(feature->InChain());
    EXPECT_FLOAT_EQ(ParameterOf(*feature->Material(), "_Intensity"), 0.8f);
    // The feature pointer must not be used from here on. The next frame runs with the renderer
    // still attached but the effect's object destroyed.
    world.Destroy(o);
    world.RunFrame(1.0 / 60.0);
    GlobalVariables::RadialBlurValue = 0.0f;
    // The device is declared after the world and is therefore destroyed before it, so the render
    // system has to let go of it here.
    render.Detach();
}

TEST(RadialBlur, CameraBlurSettlesTowardsItsRestingValues) {
    World world;
    auto* blur = world.CreateObject("Camera")->AddComponent<RadialBlurScript>();
    // Each frame pulls each value one way and then the other by the frame time: between the
    // two targets the pulls cancel. Opened at 1, the radius closes to 0.9 and rests there; the
    // intensity rests one step below full.
    blur->Restart();
    const float dt = 1.0f / 60.0f;
    // 300 steps of 1/60 s are five seconds, enough for both values to come to rest within 1e-4.
    for (int i = 0; i < 300; ++i) blur->Step(dt);
    EXPECT_NEAR(blur->FadeRadius(), 0.9f, 1e-4f);
    EXPECT_NEAR(blur->Intensity(), 1.0f - dt, 1e-4f);
    // Restarting from the settled state, not from a fresh object, shows that the radius really
    // goes back from 0.9 to 1.
    blur->Restart();
    EXPECT_EQ(blur->FadeRadius(), 1.0f);
}

TEST(GrassTrampling, OnlyTheFirstEightGoToTheGrassTheRestOfTheArrayIsZero) {
    World world;
    std::vector<GameObject*> cars;
    for (int i = 0; i < 11; ++i) {
        GameObject* car = world.CreateObject("Car" + std::to_string(i));
        // Each car gets a position of its own, so a slot in the array can be matched to one car
        // and a wrong order shows up.
        car->GetTransform().SetPosition(Vector3(static_cast<float>(i), 0.5f, 2.0f * static_cast<float>(i)));
        car->AddComponent<GrassTrampleObject>();
        cars.push_back(car);
    }
    auto* feature = world.CreateObject("Effects")->AddComponent<GrassTrampleFeature>();
    EXPECT_EQ(feature->TrackedCount(), 11) << "the feature takes every trampler there is when it is made";
    world.RunFrame(1.0 / 60.0);
    // An ASSERT, because the loops below index up to 7 and must not run on a shorter array.
    ASSERT_EQ(feature->TramplePositions().size(), 8u);
    EXPECT_EQ(feature->NumTramplePositions(), 8);
    // Slots follow the order in which the cars were created. The w of 1 marks a filled slot; an
    // unused one is zero throughout, w included.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(feature->TramplePositions()[i], Vector4(cars[i]->GetTransform().Position(), 1.0f));
    // Held by reference, so the checks at the end see the values of the latest frame.
    const auto& g = GrassTrampleFeature::GlobalInputs();
    EXPECT_EQ(g.count, 8);
    // Two leave: the ninth and tenth move up; a disabled one is no longer sent.
    cars[0]->SetActive(false);
    // cars[1] dangles after this, which is why the later loop over the cars starts at 2.
    world.Destroy(cars[1]);
    world.RunFrame(1.0 / 60.0);
    world.RunFrame(1.0 / 60.0);
    // Both the disabled and the destroyed car leave the count: 11 - 2 = 9.
    EXPECT_EQ(feature->TrackedCount(), 9);
    EXPECT_EQ(feature->TramplePositions()[0], Vector4(cars[2]->GetTransform().Position(), 1.0f));
    // Three cars: the rest of the array is zero and the count says three.
    for (int i = 2; i < 8; ++i) cars[i]->SetActive(false);
    // Cars 8, 9 and 10 are the ones left: 11 less the first two, less the six just disabled.
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(feature->NumTramplePositions(), 3);
    for (size_t i = 3; i < 8; ++i) EXPECT_EQ(feature->TramplePositions()[i], Vector4(0.0f));
    EXPECT_EQ(g.count, 3);
    for (size_t i = 3; i < 8; ++i) EXPECT_EQ(g.positions[i], Vector4(0.0f));
}

TEST(GrassTrampling, TuftsLeanAwayMoreTheNearerTheCarAndStandOutsideItsReach) {
    // The second car has w = 0, so it must be skipped although the count passed in is 2.
    const Vector4 cars[2] = {Vector4(0.0f, 0.0f, 0.0f, 1.0f), Vector4(10.0f, 0.0f, 0.0f, 0.0f)};
    struct Case {
        Vector3 tuft;
        float lean;
    };
    // The expected lean falls in a straight line from 75 degrees at the car to 0 at a reach of 2:
    // at distance 0.5 it is 75 * (1 - 0.5 / 2) = 56.25. The tuft at x = 9 is 1 away from the
    // unused entry and would lean 37.5 if that counted.
    for (const Case& c : {Case{{3.0f, 0, 0}, 0.0f}, Case{{2.0f, 0, 0}, 0.0f}, Case{{1.0f, 0, 0}, 37.5f}, Case{{0.5f, 0, 0}, 56.25f},
                          Case{{0.0f, 0, 1.5f}, 18.75f}, Case{{9.0f, 0, 0}, 0.0f}}) {
        Vector3 axis(0.0f);
        const float lean = GrassField::LeanOf(c.tuft, cars, 2, 2.0f, 75.0f, axis);
        EXPECT_NEAR(lean, c.lean, 1e-3f) << c.tuft.x << "," << c.tuft.z << " (the second car is no valid entry)";
        if (lean > 0.0f) {
            // Turning about the axis tips the blade's top away from the car.
            const Vector3 top = AngleAxis(lean, axis) * Vec3::Up;
            // The car stands at the origin, so the tuft's own position is the direction away from
            // it. Height is left out of both vectors, as only the sideways tilt matters.
            EXPECT_GT(glm::dot(Vector3(top.x, 0.0f, top.z), Vector3(c.tuft.x, 0.0f, c.tuft.z)), 0.0f);
        }
    }
}

TEST(GrassTrampling, AFieldNearACarBendsAndSpringsBackWhenItLeaves) {
    World world;
    GameObject* car = world.CreateObject("Car");
    car->AddComponent<GrassTrampleObject>();
    world.CreateObject("Effects")->AddComponent<GrassTrampleFeature>();
    auto* field = world.CreateObject("Grass")->AddComponent<GrassField>();
    field->Grow();
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(field->TuftCount(), 600);
    EXPECT_GT(field->BentCount(), 0);
    car->GetTransform().SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    // One frame has to be enough to straighten the whole field; a lean that eased back over
    // several frames would fail here.
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(field->BentCount(), 0);
}

} // namespace
} // namespace Crashmoor
