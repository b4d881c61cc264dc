// Body parts: force thresholds, breaking off as debris, vanishing when fixed to the car,
// being thrown off by the explosion, finding the part of a collider, and damage stages.
#include "common/GameConstants.h"
#include "damage/DamageablePart.h"
#include "damage/DamageController.h"
#include "damage/DamagePartLink.h"
#include "damage/DestructionTimer.h"
#include "launcher/GameTypes.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/resources/Template.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Tests one damageable part at a time on a plain 200 kg box, with no real car or fight around it.
// AddPart compiles a small JSON template, hangs it under the box and returns the part, which the
// tests then hit through ApplyDamage or ExplosionDetach. Outcomes are read from the part's health,
// its parent and the Rigidbody and DestructionTimer it gains. Objects and components disappear
// only as the scene steps, at 0.02 s a step, so objects that are due to vanish are watched through
// a Ref. The stage table at the end needs no scene, because StageFor works on plain numbers.
class PartTest : public ::testing::Test {
protected:
    PartTest() {
        // Templates name their component types as strings, so the types have to be registered
        // before the first AddPart.
        RegisterGameTypes();
        scene.Ground();
        car = scene.Box("Car", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, 200.0f);
    }
    // A part as a car model authors it: a collider tagged "CarPart" and the part's fields.
    DamageablePart* AddPart(const char* name, const Json& fields, const Vector3& local = {0.0f, 0.2f, 1.9f}) {
        const Json json = {{"name", name},
                           {"tag", GameConstants::CAR_PART_TAG},
                           {"transform", {{"position", {local.x, local.y, local.z}}}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"fields", {{"_size", {1.8, 0.4, 0.2}}}}},
                             {{"type", "DamageablePart"}, {"fields", fields}}}}};
        ContentErrors errors;
        // Content errors become test failures that show their text, and a template that did not
        // compile gives a null part.
        auto tpl = Template::Compile(json, "inline part", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        if (!tpl) return nullptr;
        // Keeps the compiled template alive until the fixture ends, not just for this call.
        _templates.push_back(tpl);
        GameObject* o = Instantiate(scene.world, *tpl, car);
        return o ? o->GetComponent<DamageablePart>() : nullptr;
    }

    PhysicsScene scene;
    GameObject* car = nullptr;

private:
    std::vector<std::shared_ptr<const Template>> _templates;
};

// Damage is force / (mass * toughness), and a quotient below 1 is dropped. With 2 * 1 a force just
// under 2 does nothing, exactly 2 costs 1 point, and 9 costs 4.5, so fractions are kept. With 2 *
// 3 a force of 5.9 stays under 1, while 12 costs 2.
TEST_F(PartTest, MassTimesToughnessDividesTheForceAndBelowOneIsIgnored) {
    DamageablePart* part = AddPart("Bumper", {{"_mass", 2.0}, {"_toughness", 1.0}, {"_maxHp", 10.0}});
    part->ApplyDamage(std::nextafter(2.0f, 0.0f));
    EXPECT_FLOAT_EQ(part->Hp(), 10.0f);
    part->ApplyDamage(2.0f);
    EXPECT_FLOAT_EQ(part->Hp(), 9.0f);
    part->ApplyDamage(9.0f);
    EXPECT_FLOAT_EQ(part->Hp(), 4.5f);
    EXPECT_FALSE(part->IsDestroyed());

    DamageablePart* tough = AddPart("Hood", {{"_mass", 2.0}, {"_toughness", 3.0}, {"_maxHp", 10.0}});
    tough->ApplyDamage(5.9f);
    EXPECT_FLOAT_EQ(tough->Hp(), 10.0f);
    tough->ApplyDamage(12.0f);
    EXPECT_FLOAT_EQ(tough->Hp(), 8.0f);
}

// A force of 30 on mass 3 does 10 damage, exactly the whole pool: reaching zero is enough to break
// the part, it need not be overshot.
TEST_F(PartTest, ABrokenPartFallsOffAsDebrisOfItsOwnMass) {
    DamageablePart* part = AddPart("Door", {{"_mass", 3.0}, {"_maxHp", 10.0}, {"_liveTimer", 2.0}});
    GameObject& door = part->GetGameObject();
    const Vector3 before = door.GetTransform().Position();
    part->ApplyDamage(30.0f);
    EXPECT_TRUE(part->IsDestroyed());
    part->ApplyDamage(300.0f); // a destroyed part takes nothing more
    EXPECT_EQ(door.Parent(), nullptr);
    // Leaving the car must keep the world position; otherwise the door would jump to its local
    // offset near the world's origin.
    EXPECT_NEAR(glm::distance(door.GetTransform().Position(), before), 0.0f, 1e-5f);
    ASSERT_NE(door.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(door.GetComponent<Rigidbody>()->Mass(), 3.0f);
    ASSERT_NE(door.GetComponent<DestructionTimer>(), nullptr);
    EXPECT_FLOAT_EQ(door.GetComponent<DestructionTimer>()->LifeTime(), 2.0f);
    // The plain reference dangles once the timer destroys the door, while the Ref turns false, so
    // the last check goes through the Ref.
    Ref<GameObject> debris(&door);
    scene.Step(1);
    // The part component is gone after one step, but the object itself lives on as debris.
    EXPECT_EQ(debris->GetComponent<DamageablePart>(), nullptr);
    scene.Step(110); // 2.2 s
    EXPECT_FALSE(debris);
}

// With _canBeDetached off, a broken part stays a child of the car and gets no body of its own. It
// is still there at 0.8 s and gone by 1.1 s, either side of its 1 s life time.
TEST_F(PartTest, AFixedPartVanishesFromTheCarAfterItsLifeTime) {
    DamageablePart* part = AddPart("Spoiler", {{"_canBeDetached", false}, {"_maxHp", 5.0}, {"_liveTimer", 1.0}});
    Ref<GameObject> spoiler(&part->GetGameObject());
    part->ApplyDamage(5.0f);
    EXPECT_EQ(spoiler->Parent(), car);
    EXPECT_EQ(spoiler->GetComponent<Rigidbody>(), nullptr);
    scene.Step(40); // 0.8 s
    EXPECT_TRUE(spoiler);
    scene.Step(15);
    EXPECT_FALSE(spoiler);
    // The car's child list must drop the destroyed part as well.
    EXPECT_EQ(car->ChildCount(), 0u);
}

TEST_F(PartTest, ExplosionThrowsThePartAwayAndWakesItsLinkedColliders) {
    DamageablePart* part = AddPart("Trunk", {{"_detachOnExplosion", true}, {"_mass", 4.0}, {"_liveTimer", 3.0}},
                                   {0.0f, 0.2f, -1.9f});
    GameObject& trunk = part->GetGameObject();
    GameObject* lid = scene.world.CreateObject("Lid", &trunk);
    lid->SetTag(std::string(GameConstants::CAR_PART_COLLIDER));
    auto* lidCollider = lid->AddComponent<BoxCollider>();
    // Both colliders start disabled, so finding them enabled later proves that the detaching
    // switched them on.
    lidCollider->SetEnabled(false);
    // The link ties the lid's collider to the trunk's part; once the part is thrown off, the link
    // is removed along with the part component.
    lid->AddComponent<DamagePartLink>()->SetDamageablePart(part);
    trunk.GetComponent<BoxCollider>()->SetEnabled(false);

    // The blast is centred on the car at z 0 and the trunk sits at z -1.9, so the push has to
    // point towards -z. Gravity acts on y and cannot produce the speed checked below.
    part->ExplosionDetach(car->GetTransform().Position());
    EXPECT_EQ(trunk.Parent(), nullptr);
    EXPECT_TRUE(trunk.GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(lidCollider->Enabled());
    ASSERT_NE(trunk.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(trunk.GetComponent<Rigidbody>()->Mass(), 4.0f);
    EXPECT_FLOAT_EQ(trunk.GetComponent<DestructionTimer>()->LifeTime(), 3.0f);
    scene.Step(1);
    EXPECT_EQ(lid->GetComponent<DamagePartLink>(), nullptr);
    EXPECT_EQ(trunk.GetComponent<DamageablePart>(), nullptr);
    EXPECT_LT(trunk.GetComponent<Rigidbody>()->Velocity().z, -1.0f); // away from the blast behind it
}

// The collider's tag decides how the part is looked up: the part tag means the part is on the same
// object, the part-collider tag means it is reached through a DamagePartLink. Every other case
// here gives null: no tag, a tag without a link, the car's own body, and a null collider.
TEST_F(PartTest, AColliderFindsItsPartByTag) {
    DamageablePart* hood = AddPart("Hood", {{"_maxHp", 50.0}});
    GameObject* grille = scene.world.CreateObject("Grille", car);
    grille->SetTag(std::string(GameConstants::CAR_PART_COLLIDER));
    auto* grilleCollider = grille->AddComponent<BoxCollider>();
    grille->AddComponent<DamagePartLink>()->SetDamageablePart(hood);
    GameObject* untagged = scene.world.CreateObject("Roof", car);
    auto* roofCollider = untagged->AddComponent<BoxCollider>();
    untagged->AddComponent<DamageablePart>();
    GameObject* linkless = scene.world.CreateObject("Mirror", car);
    linkless->SetTag(std::string(GameConstants::CAR_PART_COLLIDER));
    auto* mirrorCollider = linkless->AddComponent<BoxCollider>();

    EXPECT_EQ(DamageController::PartOf(hood->GetComponent<BoxCollider>()), hood);
    EXPECT_EQ(DamageController::PartOf(grilleCollider), hood);
    EXPECT_EQ(DamageController::PartOf(roofCollider), nullptr); // a part, but its collider is not tagged
    EXPECT_EQ(DamageController::PartOf(mirrorCollider), nullptr);
    EXPECT_EQ(DamageController::PartOf(car->GetComponent<BoxCollider>()), nullptr);
    EXPECT_EQ(DamageController::PartOf(nullptr), nullptr);
}

// The hit takes at least 99 of the 100 points, so the -1 comes from having no material and not
// from light damage.
TEST_F(PartTest, WithoutMaterialsAPartHasNoStages) {
    DamageablePart* part = AddPart("Door", {{"_maxHp", 100.0}});
    part->SetMaterial(nullptr);
    part->ApplyDamage(99.0f);
    EXPECT_EQ(part->DefineDamageStage(), -1);
    EXPECT_EQ(part->CurrentDamageStage(), -1);
}

struct StageCase {
    // Becomes the test's suffix, so it has to be unique and made of letters and digits only.
    const char* name;
    int stages;
    float share; // hp / max hp
    // Index of the damage map to show, or -1 for the undamaged look.
    int stage;
};
// Found by GoogleTest when it prints a parameter, so a failure shows the case's name instead of
// raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class DamageStages : public ::testing::TestWithParam<StageCase> {};

TEST_P(DamageStages, StageRisesAsHealthFalls) {
    EXPECT_EQ(DamageablePart::StageFor(GetParam().share, GetParam().stages), GetParam().stage);
}

// The first map appears once the share falls to 1 - 1/stages: 0 for one map, 0.5 for two, 0.75 for
// four. With two or four maps the last one needs a share below 1/stages, so 0.25 of four still
// gives 2 and 0.24 gives 3. A share below zero stays on the last map, and zero maps always give
// -1.
INSTANTIATE_TEST_SUITE_P(
    Stages, DamageStages,
    ::testing::Values(StageCase{"NoMapsFull", 0, 1.0f, -1}, StageCase{"NoMapsWrecked", 0, 0.0f, -1},
                      StageCase{"OneMapIntact", 1, 0.01f, -1}, StageCase{"OneMapAtZero", 1, 0.0f, 0},
                      StageCase{"TwoMapsAboveHalf", 2, 0.51f, -1}, StageCase{"TwoMapsAtHalf", 2, 0.5f, 0},
                      StageCase{"TwoMapsBelowHalf", 2, 0.49f, 1}, StageCase{"FourMapsFull", 4, 1.0f, -1},
                      StageCase{"FourMapsJustIntact", 4, 0.76f, -1}, StageCase{"FourMapsFirstDamage", 4, 0.75f, 0},
                      StageCase{"FourMapsStillFirst", 4, 0.6f, 0}, StageCase{"FourMapsSecond", 4, 0.5f, 1},
                      StageCase{"FourMapsThird", 4, 0.3f, 2}, StageCase{"FourMapsThirdAtEdge", 4, 0.25f, 2},
                      StageCase{"FourMapsHeaviest", 4, 0.24f, 3}, StageCase{"FourMapsOvershoot", 4, -0.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Crashmoor::Testing
