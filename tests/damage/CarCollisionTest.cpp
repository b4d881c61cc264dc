// Making a hit report from a contact: walls, light and heavy bodies, other cars (zones,
// kinds, who struck), the effects by force, the cached classification and ShowInTable.
#include "audio/AudioManager.h"
#include "damage/FightKit.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Each test builds a contact on a two-car scene with Touch or CarTouch, makes a CarCollision for
// the receiving car from it and reads the report. The other side decides what the report holds: a
// wall gives plain damage, a heavy enough car adds Details with zones, headings and a
// classification, and other bodies give no damage. Sound and crush counters are compared before
// and after, since a contact is heard even when it does no damage. Reports with Details can then
// be handed to the score table.
class CarCollisionTest : public FightTest {
protected:
    CarCollisionTest() {
        // The player is turned 90 degrees and the bot is not, so their headings cross at a right
        // angle, which the T-bone test needs. Seen from the player, the bot's flank at x = -1 lies
        // 2 units straight ahead.
        player = AddCar(Person::CreatePlayerPerson(), {-3.0f, 0.0f, 0.0f}, 90.0f); // facing +x, nose at the bot's flank
        bot = AddCar(Bot(0), {0.0f, 0.0f, 0.0f});
        StartFight();
    }
    // Without a Rigidbody the collider counts as static. The object stands 5 units in front of the
    // bot, away from both cars; the contact's point and force are passed to Touch separately.
    GameObject* StaticBody(const char* tag) {
        GameObject* o = world->CreateObject("Static");
        o->SetTag(tag);
        o->GetTransform().SetPosition({0.0f, 0.5f, 5.0f});
        o->AddComponent<BoxCollider>();
        return o;
    }
    Rigidbody* LooseBody(float mass) {
        GameObject* o = world->CreateObject("Crate");
        o->GetTransform().SetPosition({0.0f, 0.5f, 5.0f});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        o->AddComponent<BoxCollider>();
        return body;
    }
    int Sounds(SoundType t) { return AudioManager::GetCurrent()->EffectRequests(t); }
    int Crushes() {
        GameObject* crush = world->Find("crushPE");
        // A missing object or particle system counts as zero plays, so a baseline can be read
        // before any crush has happened.
        ParticleSystem* ps = crush ? crush->GetComponentInChildren<ParticleSystem>() : nullptr;
        return ps ? ps->PlayCount() : 0;
    }

    CarController* player = nullptr;
    CarController* bot = nullptr;
};

// The other tests calculate with these numbers: 300 kg makes the damage divisor 300 / 100 + 24 =
// 27, and 500 health points set the score bands.
TEST_F(CarCollisionTest, TheCarsAreWhatTheKitSays) {
    EXPECT_FLOAT_EQ(bot->Mass(), 300.0f);
    ASSERT_TRUE(HPModule::Of(*bot));
    EXPECT_FLOAT_EQ(HPModule::Of(*bot)->MaxHp(), 500.0f);
    EXPECT_EQ(bot->DefineHitZone(BodyPoint(*bot, {0.0f, 0.0f, 1.9f})), HitZone::Front);
    EXPECT_EQ(bot->DefineHitZone(BodyPoint(*bot, {-1.0f, 0.0f, 0.0f})), HitZone::Center);
    // The same world point is the bot's flank and the player's nose, so a zone only has meaning
    // together with the car it is asked of.
    EXPECT_EQ(player->DefineHitZone(BodyPoint(*bot, {-1.0f, 0.0f, 0.0f})), HitZone::Front);
}

TEST_F(CarCollisionTest, AWallHitIsRealValuedDamageWithoutDetails) {
    GameObject* wall = StaticBody("Wall");
    const Vector3 nose = BodyPoint(*bot, {0.0f, 0.0f, 1.9f});
    auto c = Touch(*bot, nose, 1300.0f, wall->GetComponent<Collider>(), nullptr);
    CarCollision report(*bot, c.collision);
    EXPECT_FALSE(report.IsTwoCarsCollision);
    EXPECT_FALSE(report.Details);
    EXPECT_EQ(report.HitZone, HitZone::Front);
    EXPECT_FLOAT_EQ(report.HitForce, 1300.0f);
    EXPECT_EQ(report.HitPoint, nose);
    EXPECT_FLOAT_EQ(report.GetDamage(), 0.1f * 1300.0f / 27.0f); // 4.81..., not truncated
    // A wall hit has no Details, so it scores nothing, names no other car and falls back to
    // SimpleHit as its kind.
    EXPECT_EQ(report.GetScore(), 0);
    EXPECT_FALSE(report.GetOtherCar());
    EXPECT_EQ(report.GetRuckleCollisionType(), RuckleCollisionType::SimpleHit);
    EXPECT_EQ(report.ThisCollider.Get(), ModelController::Of(*bot)->MainCollider());

    // The flank has coefficient 1, so the same force gives 1300 / 27, about 48.1, ten times the
    // damage on the nose.
    auto flank = Touch(*bot, BodyPoint(*bot, {1.0f, 0.0f, 0.0f}), 1300.0f, wall->GetComponent<Collider>(), nullptr);
    EXPECT_FLOAT_EQ(CarCollision(*bot, flank.collision).GetDamage(), 1300.0f / 27.0f);
}

// `car` is looked at first, then the sign of `mass`. For a car the tag is not applied, which is
// why those cases leave it empty.
struct BodyCase {
    const char* name;
    const char* tag;   // of a static collider, when mass < 0
    float mass;        // of a loose body (a car when `car`)
    bool car;
    bool details;
    bool damage;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class OtherBodies : public CarCollisionTest, public ::testing::WithParamInterface<BodyCase> {};

// Only a wall or a car heavier than 15 kg deals damage; every contact still sounds.
TEST_P(OtherBodies, WhatTheOtherSideIsDecidesTheDamage) {
    const BodyCase& p = GetParam();
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    if (p.car) {
        body = player->Rigidbody();
        // The player's own car serves as the other body, with its mass replaced by the one under
        // test.
        body->SetMass(p.mass);
        collider = ModelController::Of(*player)->MainCollider();
    } else if (p.mass < 0.0f) {
        collider = StaticBody(p.tag)->GetComponent<Collider>();
    } else {
        body = LooseBody(p.mass);
        body->GetGameObject().SetTag(p.tag);
        collider = body->GetGameObject().GetComponent<Collider>();
    }
    // The three loudness levels are summed, so the check asks for exactly one sound whichever
    // level is picked. Here 2700 / 300 = 9 times the mass would be the heavy one.
    const int soundsBefore = Sounds(SoundType::CarHitLight) + Sounds(SoundType::CarHitMedium) + Sounds(SoundType::CarHitHeavy);
    auto c = Touch(*bot, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), 2700.0f, collider, body);
    CarCollision report(*bot, c.collision);
    EXPECT_EQ(report.IsTwoCarsCollision, p.details);
    EXPECT_EQ(report.Details.has_value(), p.details);
    EXPECT_EQ(report.GetDamage() > 0.0f, p.damage);
    const int soundsAfter = Sounds(SoundType::CarHitLight) + Sounds(SoundType::CarHitMedium) + Sounds(SoundType::CarHitHeavy);
    EXPECT_EQ(soundsAfter, soundsBefore + 1);
}

// Mass alone is not enough, as a 500 kg crate does no damage, and neither is the Wall tag, which
// counts only on a body without a Rigidbody. For cars the limit is strict: 15 kg is still too
// light, 15.01 is enough. Damage and Details go together except for a wall, which has damage
// alone.
INSTANTIATE_TEST_SUITE_P(
    Bodies, OtherBodies,
    ::testing::Values(BodyCase{"Wall", "Wall", -1.0f, false, false, true},
                      BodyCase{"UntaggedStatic", "Untagged", -1.0f, false, false, false},
                      BodyCase{"CarTaggedStatic", "Car", -1.0f, false, false, false},
                      BodyCase{"LightCrate", "Untagged", 5.0f, false, false, false},
                      BodyCase{"HeavyCrate", "Untagged", 500.0f, false, false, false},
                      BodyCase{"HeavyBodyTaggedWall", "Wall", 500.0f, false, false, false},
                      BodyCase{"CarOfExactlyFifteenKilos", "", 15.0f, true, false, false},
                      BodyCase{"CarJustOverFifteenKilos", "", 15.01f, true, true, true},
                      BodyCase{"FullCar", "", 300.0f, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct SoundCase {
    const char* name;
    float force; // on the 300 kg bot
    SoundType sound;
    bool crush;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class HitSounds : public CarCollisionTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HitSounds, RatioOfForceToMassPicksTheSoundAndTheCrush) {
    const SoundCase& p = GetParam();
    // Both counters are read before the contact is made, because only their change belongs to this
    // hit.
    const int before = Sounds(p.sound);
    const int crushes = Crushes();
    // Neither a collider nor a body is given for the other side: the effects depend only on the
    // force and the receiver's mass.
    auto c = Touch(*bot, BodyPoint(*bot, {0.0f, 0.0f, 1.9f}), p.force, nullptr, nullptr);
    CarCollision report(*bot, c.collision);
    EXPECT_EQ(Sounds(p.sound), before + 1);
    EXPECT_EQ(Crushes(), crushes + (p.crush ? 1 : 0));
}

// For 300 kg the limits are 600 and 1200, and both belong to the weaker side. The crush effect
// starts together with the medium sound.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, HitSounds,
    ::testing::Values(SoundCase{"ExactlyTwice", 600.0f, SoundType::CarHitLight, false},
                      SoundCase{"AboveTwice", 601.0f, SoundType::CarHitMedium, true},
                      SoundCase{"ExactlyFourTimes", 1200.0f, SoundType::CarHitMedium, true},
                      SoundCase{"AboveFourTimes", 1201.0f, SoundType::CarHitHeavy, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarCollisionTest, NoseIntoFlankIsATBoneForTheStrikerAndAHeadOnForNobody) {
    const Vector3 flank = BodyPoint(*bot, {-1.0f, 0.0f, 0.0f});
    // The first car is the receiver, the second the one it touched. This is the bot's view of the
    // hit: its flank was struck by the player's nose.
    auto victimSide = CarTouch(*bot, *player, flank, 2700.0f);
    CarCollision victims(*bot, victimSide.collision);
    ASSERT_TRUE(victims.Details);
    const auto& d = *victims.Details;
    EXPECT_EQ(victims.HitZone, HitZone::Center);
    EXPECT_EQ(d.OtherHitZone, HitZone::Front);
    EXPECT_TRUE(d.HitByPlayer);
    EXPECT_TRUE(d.IsSensibleHit);
    EXPECT_EQ(d.OtherCar.Get(), player);
    EXPECT_EQ(d.Receiver().Get(), bot);
    // A dot product of zero means the headings are at right angles; the tolerance absorbs rounding
    // from the rotation.
    EXPECT_NEAR(glm::dot(d.ReceiverDirection, d.OtherCarDirection), 0.0f, 1e-5f);
    const CarCollisionResult& r = victims.Details->GetDetailedHit();
    EXPECT_EQ(r.RuckleCollisionType, RuckleCollisionType::TBone);
    EXPECT_EQ(r.Damage, 100); // 2700 / (300 / 100 + 24)
    EXPECT_EQ(r.Score, 800);  // a fifth of 500: twice 400
    EXPECT_FLOAT_EQ(victims.GetDamage(), 100.0f);
    EXPECT_EQ(victims.GetScore(), 800);
    EXPECT_EQ(victims.GetOtherCar().Get(), player);

    // The same point and force seen from the player's side. The zones change places, so the kind
    // becomes HeadOn, and the nose's coefficient leaves 0.1 x 2700 / 27 = 10 damage. HitByPlayer
    // is false because the other car is now the bot.
    auto strikerSide = CarTouch(*player, *bot, flank, 2700.0f);
    CarCollision strikers(*player, strikerSide.collision);
    ASSERT_TRUE(strikers.Details);
    EXPECT_EQ(strikers.HitZone, HitZone::Front);
    EXPECT_EQ(strikers.Details->OtherHitZone, HitZone::Center);
    EXPECT_FALSE(strikers.Details->HitByPlayer);
    EXPECT_EQ(strikers.GetRuckleCollisionType(), RuckleCollisionType::HeadOn);
    EXPECT_EQ(strikers.GetDamage(), 10.0f);
}

TEST_F(CarCollisionTest, TheClassificationIsMadeOnceAndKept) {
    auto c = CarTouch(*bot, *player, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), 2700.0f);
    CarCollision report(*bot, c.collision);
    const CarCollisionResult& first = report.Details->GetDetailedHit();
    // A copy, because `first` refers to the stored result: if that were classified again, a
    // reference would change along with it and the comparison could not fail.
    const std::string splash(first.Splash);
    // The text is drawn at random among three for this band (100 / 500 = 0.2), so repeated
    // classification would almost surely show a different one within 20 calls.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(report.Details->GetDetailedHit().Splash, splash);
    EXPECT_EQ(&report.Details->GetDetailedHit(), &first);
}

TEST_F(CarCollisionTest, ShowInTableHandsTheHitOverOnce) {
    auto c = CarTouch(*bot, *player, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), 2700.0f);
    CarCollision report(*bot, c.collision);
    report.ShowInTable();
    EXPECT_TRUE(report.IsRecorded());
    // The second call must add nothing: the player's score below stays 800 and does not become
    // 1600.
    report.ShowInTable();
    ASSERT_TRUE(Table()->IsReady());
    EXPECT_EQ(Table()->FindParticipant(Person::PLAYER_LIST_ID)->Score, 800);

    GameObject* wall = StaticBody("Wall");
    auto w = Touch(*bot, BodyPoint(*bot, {0.0f, 0.0f, 1.9f}), 1300.0f, wall->GetComponent<Collider>(), nullptr);
    CarCollision wallReport(*bot, w.collision);
    wallReport.ShowInTable();
    EXPECT_FALSE(wallReport.IsRecorded()); // nothing to hand over
}

TEST_F(CarCollisionTest, ReportsAreEqualBySameReceiverForceAndDetails) {
    GameObject* wall = StaticBody("Wall");
    auto w = Touch(*bot, BodyPoint(*bot, {0.0f, 0.0f, 1.9f}), 1300.0f, wall->GetComponent<Collider>(), nullptr);
    // `other` uses the same contact but names the player as receiver, and that alone makes it
    // unequal.
    CarCollision a(*bot, w.collision), b(*bot, w.collision), other(*player, w.collision);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == other);
    auto c = CarTouch(*bot, *player, BodyPoint(*bot, {-1.0f, 0.0f, 0.0f}), 1300.0f);
    // Both reports come from one contact, yet Details are compared as separate objects, so two car
    // reports differ while two wall reports, which have none, are equal.
    CarCollision d1(*bot, c.collision), d2(*bot, c.collision);
    EXPECT_FALSE(d1 == d2); // each has its own details
    EXPECT_TRUE(d1 == d1);
}

} // namespace
} // namespace Crashmoor::Testing
