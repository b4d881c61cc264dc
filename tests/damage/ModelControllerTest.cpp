// The car model as loaded for a fight or for show, the wreck's explosion after a kill, the
// wheels' visible models, and the shared effect emitters.

#include "support/CarTestKit.h"

#include "damage/ModelController.h"
#include "drivers/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/ResourcesManager.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Checks which objects a car model brings into the world, keeps there and takes away again:
// wheels, the wreck's parts and effect emitters. The tests share one pattern on top of CarTestKit:
// put content or a car in place, let frames, steps or seconds pass where needed, then look at the
// world. Content an effect is built from is written before the effect is asked for.
class ModelTest : public CarTestKit {};

struct LoadCase {
    const char* name;
    bool forGame;
    size_t wheels;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class ModelLoadTest : public ModelTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ModelLoadTest, FightModelKeepsItsWheelsAndShowModelLosesThem) {
    GameObject* host = world->CreateObject("Host");
    GameObject* model = ResourcesManager::LoadCar(CarType::Kafer, &host->GetTransform(), GetParam().forGame);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), host);
    auto* controller = model->GetComponent<ModelController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->InActiveState(), GetParam().forGame);
    // The size is checked with true passed, which counts inactive objects too, so 0 for the show
    // model means the wheels are gone and not merely switched off.
    EXPECT_EQ(model->GetComponentsInChildren<WheelCollider>(true).size(), GetParam().wheels);
    EXPECT_NE(controller->MainCollider(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelLoadTest,
                         ::testing::Values(LoadCase{"ForGame", true, 4}, LoadCase{"ForShow", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, ModelWithoutSettingsDrivesOnANewAssetsValuesAndSaysSo) {
    // The capture has to exist before BuildCar, since the message is logged while the car is being
    // built.
    LogCapture log;
    CarController* car = BuildCar();
    EXPECT_TRUE(log.Contains("no car settings found!"));
    ASSERT_TRUE(car->CarSettings());
    EXPECT_EQ(car->CarSettings()->CarName(), "Undefined car");
    EXPECT_FLOAT_EQ(car->MaxSpeed(), 30.0f);
    EXPECT_FLOAT_EQ(car->Rigidbody()->CenterOfMass().y, -2.0f);
}

TEST_F(ModelTest, WreckExplodesAQuarterSecondAfterTheKill) {
    WriteContent("carExplosionPE.json", R"({ "name": "Boom", "components": [ { "type": "ParticleSystem" } ] })");
    Arena(true);
    StartSession();
    Steps(5);
    PlayerController* player = PlayerController::Current().Get();
    // Refs turn false once their object is destroyed, which is what the checks below read. A raw
    // pointer to the wheel would dangle after the explosion.
    Ref<GameObject> wreck = player->Model();
    Ref<WheelCollider> wheel = player->CarController()->Axles().front().leftWheel;
    player->CarController()->Kill();
    // The two waits bracket the delay of 0.25 s: at 0.2 s the wheel must still exist, at 0.3 s it
    // must be gone.
    Seconds(0.2);
    EXPECT_TRUE(wheel);
    Seconds(0.1);
    EXPECT_FALSE(wheel);
    EXPECT_TRUE(wreck); // the wreck stays until the respawn
    EXPECT_FALSE(wreck->GetComponent<ModelController>()->InActiveState());
}

TEST_F(ModelTest, VisibleWheelsFollowTheirPhysicsWheels) {
    Ground();
    CarController* car = BuildCar();
    StartSession();
    car->ChangeSteerValue(1.0f);
    Steps(20);
    // The index depends on the order in which the model's children are created, so the name is
    // asserted before the pose is compared.
    GameObject* model = car->ModelController()->GetGameObject().Child(2); // Wheel0LModel
    ASSERT_EQ(model->Name(), "Wheel0LModel");
    Vector3 p;
    Quaternion q;
    car->Axles().front().leftWheel->GetWorldPose(p, q);
    EXPECT_NEAR(glm::length(model->GetTransform().Position() - p), 0.0f, 1e-4f);
    // q and -q describe the same rotation, so the absolute value of the dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(model->GetTransform().Rotation(), q)), 1.0f, 1e-4f);
}

TEST_F(ModelTest, SecondEffectReusesTheFirstEmitter) {
    WriteContent("carExplosionPE.json", R"({ "name": "Boom", "components": [ { "type": "ParticleSystem" } ] })");
    ResourcesManager::PlayCarExplosion({1, 2, 3});
    // Counted after the first explosion, so the emitter's own root is included and the second
    // explosion must add nothing.
    const size_t roots = world->Roots().size();
    ParticleSystem* first = world->FindObjectOfType<ParticleSystem>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    // Stopping the emitter leaves it idle for the next call, and makes the later IsPlaying check
    // prove that the second explosion started it again.
    first->Stop();
    ResourcesManager::PlayCarExplosion({4, 5, 6});
    EXPECT_EQ(world->Roots().size(), roots);
    EXPECT_EQ(world->FindObjectOfType<ParticleSystem>(), first);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_NEAR(glm::length(first->GetTransform().Position() - Vector3(4, 5, 6)), 0.0f, 1e-5f);
}

// An effect template without an emitter plays nothing and leaves nothing behind, however
// often it is asked for.
TEST_F(ModelTest, EffectWithoutAnEmitterLeavesNoObjectsBehind) {
    WriteContent("carSpawnEffect.json", R"({ "name": "Flash" })");
    Frames(1);
    const size_t roots = world->Roots().size();
    for (int i = 0; i < 5; ++i) ResourcesManager::PlayCarSpawnEffect({0, 0, 0});
    Frames(1);
    EXPECT_EQ(world->Roots().size(), roots);
}

} // namespace
} // namespace Crashmoor::Testing
