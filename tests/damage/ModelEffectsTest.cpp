// What a car model shows besides its paint: tyre smoke while turning sharply on the ground,
// engine smoke that follows the car's health, and a reset damage texture.
#include "support/CarTestKit.h"

#include "damage/HPModule.h"
#include "damage/ModelController.h"
#include "damage/MotorDamageEffect.h"
#include "damage/VisualDamageCalculator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/ResourcesManager.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Drives three visible effects of a car model from their inputs and reads back what they show:
// tyre smoke from the model's turning rate, engine smoke from the health fraction, and the damage
// map from its material. The tyre tests turn the model itself by a set angle per physics step, so
// the rate is exact and does not depend on steering. The engine tests hand the fraction straight
// to the health module's event. In all three groups the objects are wired up before the frames or
// steps in which the components act.
class TyreSmokeTest : public CarTestKit {};
constexpr float GROUNDED = 0.75f; // the test car's resting height

struct SmokeTurnCase {
    const char* name;
    float height;     // where the car starts (REST_HEIGHT: on the ground)
    float rateFactor; // turning rate as a multiple of the model's limit
    bool smokes;
};
void PrintTo(const SmokeTurnCase& c, std::ostream* os) { *os << c.name; }

class TyreSmokeTurnTest : public TyreSmokeTest, public ::testing::WithParamInterface<SmokeTurnCase> {};

TEST_P(TyreSmokeTurnTest, RearTyresSmokeFromTheLimitOnlyOnTheGround) {
    const SmokeTurnCase& k = GetParam();
    Ground();
    CarController* car = BuildCar({}, {0.0f, k.height, 0.0f});
    ASSERT_NE(car, nullptr);
    StartSession();
    // The car in the air gets 2 steps here, 1 before the turning and 5 with it, so it is checked
    // within 8 steps of its start at 6 m.
    Steps(k.height > GROUNDED ? 2 : 30); // settled on the ground, or still high in the air
    ModelController* model = ModelController::Of(*car);
    // BuildCar leaves the model in its inactive state, in which it never smokes, so the state is
    // set by hand.
    model->SetActiveState(true);
    Transform& t = model->GetTransform();
    const float limit = 10.0f; // the model's default, degrees per second
    Steps(1);
    for (int i = 0; i < 5; ++i) {
        // The rate in degrees per second is rateFactor times 10, and STEP turns it into the angle
        // of one step. A factor of 0.9 gives 9 degrees per second, 1.02 gives 10.2. Multiplying
        // from the left turns the model about its parent's up axis.
        t.SetLocalRotation(AngleAxis(k.rateFactor * limit * STEP, Vec3::Up) * t.LocalRotation());
        Steps(1);
        EXPECT_EQ(model->LeftTyreBurning(), k.smokes) << "frame " << i;
        EXPECT_EQ(model->RightTyreBurning(), k.smokes) << "frame " << i;
    }
}

// The case just over the limit uses 1.02 and not 1, so rounding in the rotations cannot decide the
// result.
INSTANTIATE_TEST_SUITE_P(Cases, TyreSmokeTurnTest,
                         ::testing::Values(SmokeTurnCase{"StraightOn", GROUNDED, 0.0f, false},
                                           SmokeTurnCase{"BelowTheLimit", GROUNDED, 0.9f, false},
                                           SmokeTurnCase{"JustOverTheLimit", GROUNDED, 1.02f, true},
                                           SmokeTurnCase{"Spinning", GROUNDED, 20.0f, true},
                                           SmokeTurnCase{"SpinningInTheAir", 6.0f, 20.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TyreSmokeTest, AShowroomModelNeverSmokes) {
    Ground();
    CarController* car = BuildCar();
    StartSession();
    Steps(30);
    ModelController* model = ModelController::Of(*car);
    ASSERT_FALSE(model->InActiveState());
    for (int i = 0; i < 5; ++i) {
        // Five degrees in one step is over the limit of 10 degrees per second for any step shorter
        // than half a second, so only the inactive state keeps the tyres from smoking.
        model->GetTransform().SetLocalRotation(AngleAxis(5.0f, Vec3::Up) * model->GetTransform().LocalRotation());
        Steps(1);
    }
    EXPECT_FALSE(model->LeftTyreBurning());
}

class EngineSmokeTest : public CarTestKit {};

TEST_F(EngineSmokeTest, SmokeStartsBelowTheRedZoneDarkeningAndStopsAtIt) {
    // A car's model: the health module sits on the model's root, the effect on a part below.
    GameObject* model = world->CreateObject("Model");
    HPModule* hp = model->AddComponent<HPModule>();
    GameObject* bonnet = world->CreateObject("Bonnet", model);
    ParticleSystem* smoke = bonnet->AddComponent<ParticleSystem>();
    auto* effect = bonnet->AddComponent<MotorDamageEffect>();
    // The emitter is handed over before the first frame, because the effect decides in that frame
    // whether it stays enabled.
    effect->TEST_SetSmoke(smoke);
    Frames(1);
    ASSERT_TRUE(effect->Enabled());
    // The grey is the fraction divided by the threshold of 0.3: 0.15 gives 0.5, and 0 gives black.
    // Exactly 0.3 does not smoke. The last row goes back to 0.3 after smoking, to show that the
    // smoke stops again when health returns.
    const struct {
        float fraction;
        bool smoking;
        float grey; // start colour channel while smoking
    } steps[] = {{0.8f, false, 0.0f}, {0.3f, false, 0.0f}, {0.29f, true, 0.29f / 0.3f},
                 {0.15f, true, 0.5f}, {0.0f, true, 0.0f},   {0.3f, false, 0.0f}};
    for (const auto& s : steps) {
        hp->OnHpChangedEvent(s.fraction);
        EXPECT_EQ(effect->IsSmoking(), s.smoking) << s.fraction;
        EXPECT_EQ(smoke->IsPlaying(), s.smoking) << s.fraction;
        if (s.smoking) {
            EXPECT_NEAR(smoke->StartColor().r, s.grey, 1e-5f) << s.fraction;
            EXPECT_NEAR(smoke->StartColor().b, s.grey, 1e-5f) << s.fraction;
            EXPECT_EQ(smoke->StartColor().a, 1.0f);
        }
    }
}

TEST_F(EngineSmokeTest, AModelWithoutHealthSwitchesTheEffectOff) {
    GameObject* show = world->CreateObject("ShowCar");
    ParticleSystem* smoke = show->AddComponent<ParticleSystem>();
    auto* effect = show->AddComponent<MotorDamageEffect>();
    effect->TEST_SetSmoke(smoke);
    // One frame is enough for the effect to find no health module on this model and switch itself
    // off.
    Frames(1);
    EXPECT_FALSE(effect->Enabled());
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(EngineSmokeTest, TheGamesCarsSmokeWhenBadlyHurt) {
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    // Without clearing the cache, a resource loaded earlier from the test content could be
    // returned in place of the game's own.
    Resources::ClearCache();
    GameObject* host = world->CreateObject("Host");
    GameObject* model = ResourcesManager::LoadCar(CarType::Kafer, &host->GetTransform(), true);
    ASSERT_NE(model, nullptr);
    auto* effect = model->GetComponent<MotorDamageEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->Smoke(), nullptr);
    EXPECT_TRUE(effect->Smoke()->Looping());
}

TEST(DamageTextureReset, FillsTheMaterialsDamageMapWithOpaqueBlack) {
    World world;
    auto material = std::make_shared<Material>();
    // The map starts out grey, so the black pixels below can only come from the reset.
    auto map = std::make_shared<Texture2D>(4, 4, Color(0.7f));
    material->SetTexture(GameConstants::DAMAGE_TEXTURE_NAME, map);
    const uint64_t version = map->Version();
    auto* calc = world.CreateObject("Model")->AddComponent<VisualDamageCalculator>();
    // Set before the frame runs, since the calculator takes its map from this material and fills
    // it during that frame.
    calc->SetDamageableMaterial(material);
    world.RunFrame(1.0 / 60.0);
    // The same texture object must be kept and changed in place, as the material still refers to
    // it.
    EXPECT_EQ(calc->DamageTexture(), map);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(map->GetPixel(x, y), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_GT(map->Version(), version) << "applied";
}

} // namespace
} // namespace Crashmoor::Testing
