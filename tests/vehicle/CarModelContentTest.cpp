// The six car models as authored, built the way a fight builds them (the player's driver
// with the model loaded under it) and standing on a floor: what the game's rules read from
// them — wheels on two axles, the main body box, the damageable parts and their tags — and
// what the other cars meet: a computer driver's look-ahead ray finds a car, and a car that
// rams another touches its bumpers and doors before its body.
#include "common/CarType.h"
#include "common/GameConstants.h"
#include "damage/DamageablePart.h"
#include "damage/DamagePartLink.h"
#include "damage/ModelController.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "progress/Saves.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

const CarType ALL_CARS[] = {CarType::FordMustang1965, CarType::ChevroletCamaro, CarType::Kafer,
                            CarType::CrownVictoria,   CarType::DodgeChallenger, CarType::VWMinibus};

class CarModels : public SessionTest {
protected:
    CarModels() {
        GameObject* floor = world->CreateObject("Floor");
        floor->SetTag(std::string(GameConstants::WALL_TAG));
        floor->SetLayer(GameConstants::TERRAIN_LAYER);
        floor->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({400.0f, 2.0f, 400.0f});
    }
    // The player's driver with a car of `type`, settled on the floor at `position`.
    CarController* Build(CarType type, const Vector3& position = {0.0f, 0.5f, 0.0f}) {
        Saves::SavePlayerCarType(type);
        auto tpl = Resources::LoadTemplate("Main/PLAYER");
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        GameObject* driver = Instantiate(*world, *tpl, nullptr);
        driver->GetTransform().SetPosition(position);
        Frames(60);
        return driver->GetComponent<CarController>();
    }
    static std::string TagOf(const RaycastHit& hit) { return hit.collider ? hit.collider->GetGameObject().Tag() : ""; }
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->GetGameObject().Name() : ""; }
};

class EveryCarModel : public CarModels, public ::testing::WithParamInterface<CarType> {};

TEST_P(EveryCarModel, DrivesOnTwoAxlesAndNamesItsMainBodyBox) {
    CarController* car = Build(GetParam());
    ASSERT_TRUE(car && car->ModelReady());
    ModelController* model = ModelController::Of(*car);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetGameObject().Name(), std::string(EnumName(GetParam())));
    const std::vector<AxleInfo> axles = model->GetAxles();
    ASSERT_EQ(axles.size(), 2u);
    // The front axle steers and brakes, the rear one is driven.
    EXPECT_TRUE(axles[0].steering);
    EXPECT_FALSE(axles[0].motor);
    EXPECT_TRUE(axles[1].motor);
    EXPECT_FALSE(axles[1].steering);
    for (const AxleInfo& axle : axles) {
        ASSERT_TRUE(axle.leftWheel && axle.rightWheel && axle._leftWheelModel && axle._rightWheelModel);
        EXPECT_TRUE(axle.leftWheel->IsGrounded() && axle.rightWheel->IsGrounded());
        EXPECT_LT(axle.leftWheel->GetTransform().LocalPosition().x, 0.0f) << "left is to the left";
        EXPECT_GT(axle.rightWheel->GetTransform().LocalPosition().x, 0.0f);
    }
    EXPECT_GT(axles[0].leftWheel->GetTransform().Position().z, axles[1].leftWheel->GetTransform().Position().z)
        << "the first axle is the front one";
    const BoxCollider* body = model->MainCollider();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetGameObject().Tag(), GameConstants::CAR_TAG);
    EXPECT_EQ(body->GetGameObject().Layer(), GameConstants::CAR_LAYER);
    EXPECT_EQ(body->AttachedRigidbody(), car->Rigidbody()) << "the model's colliders join the driver's body";
    // The fenders leave a centre between them, where a side hit is a T-bone.
    const float halfLength = body->Size().z * 0.5f;
    EXPECT_GT(halfLength - model->ForwardFenderLength() - (model->BackFenderLength() - halfLength), 1.0f);
    EXPECT_TRUE(car->CarSettings() && car->CarSettings()->CarName() != "Undefined car");
}

TEST_P(EveryCarModel, CarriesItsDamageablePartsWithTheTagsTheDamageRulesRead) {
    CarController* car = Build(GetParam());
    ASSERT_TRUE(car && car->ModelController());
    GameObject& model = car->ModelController()->GetGameObject();
    std::set<std::string> names;
    for (const DamageablePart* part : model.GetComponentsInChildren<DamageablePart>()) {
        const GameObject& o = part->GetGameObject();
        names.insert(o.Name());
        EXPECT_EQ(o.Tag(), GameConstants::CAR_PART_TAG) << o.Name();
        EXPECT_TRUE(o.GetComponent<Collider>()) << o.Name() << " has no collider to be hit on";
    }
    for (const char* needed : {"Hood", "Trunk", "DoorL", "DoorR", "FrontBumper", "RearBumper"})
        EXPECT_TRUE(names.count(needed)) << "no " << needed;
    int links = 0;
    for (const DamagePartLink* link : model.GetComponentsInChildren<DamagePartLink>()) {
        ++links;
        EXPECT_EQ(link->GetGameObject().Tag(), GameConstants::CAR_PART_COLLIDER);
        EXPECT_TRUE(link->GetGameObject().GetComponent<Collider>());
        ASSERT_TRUE(link->DamageablePart()) << link->GetGameObject().Name() << " names no part";
    }
    EXPECT_GT(links, 0);
    // Every other collider of the model is the car's body, on the car layer.
    for (const Collider* c : model.GetComponentsInChildren<Collider>()) {
        const GameObject& o = c->GetGameObject();
        EXPECT_EQ(o.Layer(), GameConstants::CAR_LAYER) << o.Name();
        if (!o.GetComponent<DamageablePart>() && !o.GetComponent<DamagePartLink>()) {
            EXPECT_EQ(o.Tag(), GameConstants::CAR_TAG) << o.Name();
        }
    }
}

TEST_P(EveryCarModel, HasItsEffectsAndExhaustVariants) {
    // The model as loaded, before a driver paints it (painting keeps one exhaust variant).
    auto tpl = Resources::LoadTemplate("Cars/" + std::string(EnumName(GetParam())));
    ASSERT_TRUE(tpl);
    GameObject* model = Instantiate(*world, *tpl, nullptr);
    GameObject* flames = model->Find("NitroFlames");
    ASSERT_TRUE(flames);
    EXPECT_EQ(flames->GetComponentsInChildren<ParticleSystem>().size(), 2u);
    // Each emitter draws in its effect's look from content (without one it would be plain dots).
    const std::pair<const char*, const char*> emitters[] = {{"NitroFlames/FlameL", "Effects/Particles/nitro_flame"},
                                                            {"NitroFlames/FlameR", "Effects/Particles/nitro_flame"},
                                                            {"TyreSmokeL", "Effects/Particles/tyre_smoke"},
                                                            {"TyreSmokeR", "Effects/Particles/tyre_smoke"},
                                                            {"EngineSmoke", "Effects/Particles/smoke"}};
    for (const auto& [path, look] : emitters) {
        GameObject* o = model->Find(path);
        ParticleSystem* ps = o ? o->GetComponent<ParticleSystem>() : nullptr;
        ASSERT_TRUE(ps) << path;
        ASSERT_TRUE(ps->LookAsset()) << path;
        EXPECT_EQ(ps->LookAsset()->AssetPath(), look) << path;
    }
    GameObject* pipes = model->Find("Pipes");
    ASSERT_TRUE(pipes);
    EXPECT_GE(pipes->ChildCount(), 2u);
}

// What a computer driver sees: its look-ahead ray, cast from its car's position (the
// driver's origin) on the car and terrain layers, meets another car as a car from every side.
TEST_P(EveryCarModel, ALookAheadRayFromAnySideMeetsTheCar) {
    CarController* car = Build(GetParam());
    ASSERT_TRUE(car);
    const float eye = car->Position().y; // every car's origin stands at the same height
    const Vector3 target = car->Position();
    const uint32_t mask = Layers::MaskOf(GameConstants::CAR_LAYER) | Layers::MaskOf(GameConstants::TERRAIN_LAYER);
    for (int i = 0; i < 16; ++i) {
        const float a = float(i) * 22.5f * DEG_TO_RAD;
        const Vector3 from = target + Vector3{std::sin(a), 0.0f, std::cos(a)} * 10.0f;
        const Vector3 origin{from.x, eye, from.z};
        const Vector3 dir = glm::normalize(Vector3{target.x, eye, target.z} - origin);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, dir, hit, 20.0f, mask)) << i * 22.5f << " degrees";
        EXPECT_EQ(TagOf(hit), GameConstants::CAR_TAG) << "met " << NameOf(hit) << " from " << i * 22.5f << " degrees";
    }
}

// A rammer's bumper meets the parts first: the bumpers at the ends, the doors on the flanks.
TEST_P(EveryCarModel, ARamAtBumperHeightMeetsThePartsFirst) {
    CarController* car = Build(GetParam());
    ASSERT_TRUE(car);
    const Vector3 c = car->Position();
    const float bumper = c.y - 0.45f + 0.65f; // bumper height above the floor under the car
    struct Ray {
        Vector3 from;
        Vector3 dir;
        const char* part;
    };
    const Ray rays[] = {
        {{c.x, bumper, c.z + 10.0f}, -Vec3::Forward, "FrontBumper"}, {{c.x, bumper, c.z - 10.0f}, Vec3::Forward, "RearBumper"},
        {{c.x - 10.0f, bumper, c.z}, Vec3::Right, "DoorL"},         {{c.x + 10.0f, bumper, c.z}, -Vec3::Right, "DoorR"},
        {{c.x - 10.0f, bumper, c.z + 0.7f}, Vec3::Right, "DoorL"},  {{c.x + 10.0f, bumper, c.z - 0.7f}, -Vec3::Right, "DoorR"},
    };
    for (const Ray& r : rays) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(r.from, r.dir, hit, 20.0f)) << r.part;
        EXPECT_EQ(NameOf(hit), r.part);
        EXPECT_EQ(TagOf(hit), GameConstants::CAR_PART_TAG) << NameOf(hit);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCarModel, ::testing::ValuesIn(ALL_CARS),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(CarModels, EachModelHasItsOwnSilhouetteAndName) {
    std::vector<Vector3> sizes;
    std::set<std::string> names;
    float x = -60.0f;
    for (CarType type : ALL_CARS) {
        CarController* car = Build(type, {x, 0.5f, 0.0f});
        x += 20.0f;
        ASSERT_TRUE(car && car->ModelController());
        Bounds all{car->Position(), Vec3::Zero};
        bool first = true;
        for (const Collider* c : car->ModelController()->GetGameObject().GetComponentsInChildren<Collider>()) {
            const Bounds b = c->GetBounds();
            const Vector3 lo = first ? b.Min() : glm::min(all.Min(), b.Min());
            const Vector3 hi = first ? b.Max() : glm::max(all.Max(), b.Max());
            all = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
            first = false;
        }
        for (const Vector3& s : sizes)
            EXPECT_GT(glm::length(s - all.Size()), 0.1f) << EnumName(type) << " is shaped like an earlier model";
        sizes.push_back(all.Size());
        const std::string name = car->CarSettings()->CarName();
        EXPECT_TRUE(names.insert(name).second) << name << " is used twice";
    }
}

// Shown names are our own: none of the makers' names the models are filed under.
TEST_F(CarModels, DisplayNamesNameNoRealCar) {
    const char* real[] = {"ford",     "mustang", "chevrolet", "chevy", "camaro", "kafer",      "käfer",  "beetle",
                          "vw",       "volks",   "crown",     "victoria", "dodge", "challenger", "minibus", "bulli"};
    for (CarType type : ALL_CARS) {
        auto settings = Resources::Load<CarSettings>("Scriptables/CarSettings/" + std::string(EnumName(type)));
        ASSERT_TRUE(settings);
        std::string shown = settings->CarName();
        std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char ch) { return std::tolower(ch); });
        for (const char* r : real) EXPECT_EQ(shown.find(r), std::string::npos) << settings->CarName();
    }
}

} // namespace
