// A car's driving values from its settings ranges and its driver's fractions, and which
// driver's fractions a car ends up with.

#include "support/CarTestKit.h"

#include "platform/prefs/PlayerPrefs.h"
#include "vehicle/CarSettings.h"
#include "vehicle/CharacterParameters.h"
#include "vehicle/ParametersObject.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// One row of the table: three driver fractions, then the six values expected from them. Speed sets
// torque and acceleration time, controls set steer time and steer angle, and mass sets body mass
// and hit points. Each test reads a freshly built ParametersObject, so rows don't affect one
// another.
struct ValuesCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in its table and
    // hold only letters, digits or underscores.
    const char* name;
    float speed, controls, mass;
    float torque, accelerationTime, steerTime, steerAngle, bodyMass, hp;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ValuesCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

class ParametersValuesTest : public CarTestKit, public ::testing::WithParamInterface<ValuesCase> {};

// A new settings asset's ranges read at the fractions.
TEST_P(ParametersValuesTest, RangesReadAtTheFractions) {
    const ValuesCase& c = GetParam();
    auto* parameters = world->CreateObject("Driver")->AddComponent<SimpleCharacterParameters>();
    parameters->TEST_SetValues(c.speed, c.controls, c.mass);
    // The fractions are set before this object is built, so the case covers the first read and not
    // a recompute.
    const ParametersObject p(std::make_shared<CarSettings>(), parameters);
    EXPECT_FLOAT_EQ(p.MotorTorque(), c.torque);
    EXPECT_FLOAT_EQ(p.AccelerationTime(), c.accelerationTime);
    EXPECT_FLOAT_EQ(p.SteerTime(), c.steerTime);
    EXPECT_FLOAT_EQ(p.SteerAngle(), c.steerAngle);
    EXPECT_FLOAT_EQ(p.Mass(), c.bodyMass);
    EXPECT_FLOAT_EQ(p.MaxHp(), c.hp);
    // Brake torque has no column in the table because the same value is expected at all the
    // fractions tried.
    EXPECT_FLOAT_EQ(p.BrakeTorque(), 10000.0f);
}

// Each value runs linearly from its zero end to its full end, and times shrink as the fraction
// grows. At half speed torque is 5000 + 0.5 * 5000 = 7500 and acceleration time is 3 - 0.5 * 2.5 =
// 1.75. The last two rows show fractions being held to 0..1, so a mass of 7 still gives 300.
INSTANTIATE_TEST_SUITE_P(
    Parameters, ParametersValuesTest,
    ::testing::Values(ValuesCase{"AllZero", 0, 0, 0, 5000, 3, 1, 45, 120, 100},
                      ValuesCase{"HalfSpeed", 0.5f, 0, 0, 7500, 1.75f, 1, 45, 120, 100},
                      ValuesCase{"FullControls", 0, 1, 0, 5000, 3, 0.5f, 60, 120, 100},
                      ValuesCase{"FullMass", 0, 0, 1, 5000, 3, 1, 45, 300, 500},
                      ValuesCase{"AboveOneActsAsOne", 2, 1.5f, 7, 10000, 0.5f, 0.5f, 60, 300, 500},
                      ValuesCase{"BelowZeroActsAsZero", -1, -0.5f, -3, 5000, 3, 1, 45, 120, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// A share of health left and the factor expected on the driving values.
struct HealthCase {
    const char* name;
    float share;
    float scale;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthScaleTest : public CarTestKit, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthScaleTest, HealthScalesTheDrivingValuesOnly) {
    auto* parameters = world->CreateObject("Driver")->AddComponent<SimpleCharacterParameters>();
    // Half speed and full controls and mass give the unscaled values below: torque 7500, times
    // 1.75 and 0.5, angle 60.
    parameters->TEST_SetValues(0.5f, 1.0f, 1.0f);
    ParametersObject p(std::make_shared<CarSettings>(), parameters);
    p.SetHpParameter(GetParam().share);
    // The factors in the table fit 0.5 + 0.5 * share, so a fifth of the health gives 0.6 and
    // torque 7500 * 0.6 = 4500. A car with no health left still keeps half.
    const float k = GetParam().scale;
    EXPECT_FLOAT_EQ(p.MotorTorque(), 7500.0f * k);
    // The times are multiplied by the same factor as torque and angle, so they get shorter as
    // health drops.
    EXPECT_FLOAT_EQ(p.AccelerationTime(), 1.75f * k);
    EXPECT_FLOAT_EQ(p.SteerTime(), 0.5f * k);
    EXPECT_FLOAT_EQ(p.SteerAngle(), 60.0f * k);
    EXPECT_FLOAT_EQ(p.Mass(), 300.0f);
    EXPECT_FLOAT_EQ(p.MaxHp(), 500.0f);
    EXPECT_FLOAT_EQ(p.BrakeTorque(), 10000.0f);
}

INSTANTIATE_TEST_SUITE_P(Parameters, HealthScaleTest,
                         ::testing::Values(HealthCase{"Full", 1.0f, 1.0f}, HealthCase{"Fifth", 0.2f, 0.6f},
                                           HealthCase{"None", 0.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class ParametersChangeTest : public CarTestKit {};

// The two objects have separate settings but share one parameters component, so a single change
// must reach both.
TEST_F(ParametersChangeTest, ChangeableParametersRecomputeEveryObjectBuiltFromThem) {
    auto* parameters = world->CreateObject("Driver")->AddComponent<SimpleCharacterParameters>();
    const ParametersObject a(std::make_shared<CarSettings>(), parameters);
    const ParametersObject b(std::make_shared<CarSettings>(), parameters);
    parameters->TEST_SetValues(1.0f, 1.0f, 1.0f);
    // Iterates over pointers so that the original objects are checked, not copies of them.
    for (const ParametersObject* p : {&a, &b}) {
        EXPECT_FLOAT_EQ(p->MotorTorque(), 10000.0f);
        EXPECT_FLOAT_EQ(p->SteerAngle(), 60.0f);
        EXPECT_FLOAT_EQ(p->Mass(), 300.0f);
    }
}

TEST_F(ParametersChangeTest, PlayerParametersReadTheirKeysAndEachSetterRecomputesAndSaves) {
    // Stored before the component is added, so the value is there when the component reads its
    // keys.
    PlayerPrefs::SetFloat("playerControlsParameter", 1.0f);
    auto* parameters = world->CreateObject("Player")->AddComponent<PlayerCharacterParameters>();
    const ParametersObject p(std::make_shared<CarSettings>(), parameters);
    EXPECT_FLOAT_EQ(p.SteerAngle(), 60.0f);
    EXPECT_FLOAT_EQ(p.MotorTorque(), 5000.0f); // absent key: 0
    parameters->TEST_SetSpeedParameter(0.5f);
    EXPECT_FLOAT_EQ(p.MotorTorque(), 7500.0f);
    parameters->TEST_SetMassParameter(1.0f);
    EXPECT_FLOAT_EQ(p.Mass(), 300.0f);
    parameters->TEST_SetControlsParameter(0.0f);
    EXPECT_FLOAT_EQ(p.SteerAngle(), 45.0f);
    // The default of -1 lies outside the values written here, so a key that was never saved can't
    // pass for a saved 0.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("playerSpeedParameter", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("playerMassParameter", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("playerControlsParameter", -1.0f), 0.0f);
    parameters->TEST_SetValues(1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.MotorTorque(), 10000.0f);
    EXPECT_FLOAT_EQ(p.Mass(), 120.0f);
}

// An object built from these takes the fractions once. Later settings change only objects built
// afterwards, and cleared settings count as zero fractions, which gives torque 5000.
TEST_F(ParametersChangeTest, AuthoredParametersNeverRecompute) {
    auto* parameters = world->CreateObject("Bot")->AddComponent<ScriptableCharacterParameters>();
    EXPECT_FALSE(parameters->CanBeChanged());
    parameters->SetCharacterSettings(CharacterSettings{0.5f, 0.0f, 0.0f});
    const ParametersObject p(std::make_shared<CarSettings>(), parameters);
    EXPECT_FLOAT_EQ(p.MotorTorque(), 7500.0f);
    parameters->SetCharacterSettings(CharacterSettings{1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(p.MotorTorque(), 7500.0f);
    parameters->SetCharacterSettings(std::nullopt);
    const ParametersObject none(std::make_shared<CarSettings>(), parameters);
    EXPECT_FLOAT_EQ(none.MotorTorque(), 5000.0f);
}

TEST_F(ParametersChangeTest, ObjectOutlivingItsParametersKeepsItsValues) {
    GameObject* driver = world->CreateObject("Driver");
    auto* parameters = driver->AddComponent<SimpleCharacterParameters>();
    // Full speed is used so that falling back to zero fractions would show up as 5000 instead of
    // 10000.
    parameters->TEST_SetValues(1.0f, 0.0f, 0.0f);
    ParametersObject p(std::make_shared<CarSettings>(), parameters);
    world->Destroy(driver);
    Frames(1);
    EXPECT_FLOAT_EQ(p.MotorTorque(), 10000.0f);
}

// Which fractions a car drives with.
class CarParametersTest : public CarTestKit {};

TEST_F(CarParametersTest, CarWithoutParametersDrivesAtZeroAndAddsItsOwn) {
    CarController* car = BuildCar();
    auto* own = car->GetGameObject().GetComponent<SimpleCharacterParameters>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(car->GetParametersObject().Parameters().Get(), own);
    EXPECT_FLOAT_EQ(car->Mass(), 120.0f);
    EXPECT_FLOAT_EQ(car->Rigidbody()->Mass(), 120.0f);
    // The reciprocal of the acceleration time, which is 3 at zero speed.
    EXPECT_FLOAT_EQ(car->GetAcceleration(), 1.0f / 3.0f);
}

TEST_F(CarParametersTest, CarBuiltOnADriverUsesThatDriversParameters) {
    Manager();
    GameObject* driver = world->CreateObject("Driver");
    driver->AddComponent<Rigidbody>();
    // The parameters and the model must be on the driver before the CarController is added, since
    // the values are checked straight after.
    driver->AddComponent<ScriptableCharacterParameters>()->SetCharacterSettings(CharacterSettings{1.0f, 1.0f, 1.0f});
    auto tpl = Compile(CarModelJson({}));
    Instantiate(*world, *tpl, driver);
    CarController* car = driver->AddComponent<CarController>();
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 10000.0f);
    EXPECT_FLOAT_EQ(car->Mass(), 300.0f);
    EXPECT_FLOAT_EQ(driver->GetComponent<Rigidbody>()->Mass(), 300.0f);
    // No placeholder is added when the driver already has parameters.
    EXPECT_EQ(driver->GetComponent<SimpleCharacterParameters>(), nullptr);
}

TEST_F(CarParametersTest, HandedOverParametersReplaceThePlaceholder) {
    CarController* car = BuildCar();
    // The car now carries two components of this type, its own placeholder and this one, so the
    // check below compares pointers.
    auto* driverParameters = car->GetGameObject().AddComponent<SimpleCharacterParameters>();
    driverParameters->TEST_SetValues(0.0f, 0.0f, 1.0f);
    CarModel* model = nullptr;
    // The model comes back through the last argument, which starts out null.
    car->SetInitialParameters(nullptr, driverParameters, model);
    EXPECT_NE(model, nullptr);
    EXPECT_EQ(car->GetParametersObject().Parameters().Get(), driverParameters);
    EXPECT_FLOAT_EQ(car->Mass(), 300.0f);
    // The rigidbody must follow the handover too, from 120 to 300.
    EXPECT_FLOAT_EQ(car->Rigidbody()->Mass(), 300.0f);
    // Later changes of the driver's fractions reach the car's driving values.
    driverParameters->TEST_SetValues(1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 10000.0f);
}

TEST_F(CarParametersTest, ModelSettingsAssetGivesTheRanges) {
    CarSpec design;
    design.settingsAsset = WriteCarSettings("Heavy", R"("_minMass": 250, "_maxMass": 400, "_minMotorTorque": 8000,
                                                       "_centerOfMassCorrection": [0, -0.5, 0.25])");
    CarController* car = BuildCar(design);
    // The car has no driver fractions, so it sits at the low end of each range: the asset's
    // minimum mass and minimum torque.
    EXPECT_FLOAT_EQ(car->Mass(), 250.0f);
    EXPECT_FLOAT_EQ(car->GetParametersObject().MotorTorque(), 8000.0f);
    const Vector3 com = car->Rigidbody()->CenterOfMass();
    EXPECT_FLOAT_EQ(com.y, -0.5f);
    EXPECT_FLOAT_EQ(com.z, 0.25f);
}

} // namespace
} // namespace Crashmoor::Testing
