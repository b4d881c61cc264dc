// What a hit is worth: the collision kinds by zones and headings, damage truncation, the
// splash bands and their texts, wall damage, the hit effects by force, labels and the value
// equality of plain objects.
#include "damage/CarCollision.h"
#include "damage/HitZoneExtension.h"
#include "platform/app/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Crashmoor::Testing {
namespace {

using Kind = RuckleCollisionType;

// The tests call the scoring functions directly with hand-made measures, so neither a scene nor
// physics takes part. A car hit goes from force, mass and zone to a whole damage number, then to
// its share of the receiver's health, and that share picks the band whose coefficient multiplies
// the base score of the collision kind. Wall damage and hit effects use the same force and mass
// without that scoring. Splash texts are drawn from the shared random generator, so tests that
// draw them seed it first to stay repeatable. The last tests cover labels, defence coefficients
// and object equality.
Vector3 Heading(float degrees) { return AngleAxis(degrees, Vec3::Up) * Vec3::Forward; }

// A receiver of 100 kg (damage = force x defence / 25) with 500 health points.
CarCollision::CarHitMeasure Measure(float force, HitZone other, HitZone receiver, float angle = 0.0f) {
    // The receiver's heading stays at 0 degrees and only the other car turns, so `angle` is the
    // angle between the two. With 100 kg the divisor is 100 / 100 + 24 = 25, which keeps the
    // expected damages easy to work out by hand.
    CarCollision::CarHitMeasure m;
    m.hitForce = force;
    m.receiverMass = 100.0f;
    m.receiverMaxHp = 500.0f;
    m.otherZone = other;
    m.receiverZone = receiver;
    m.receiverDirection = Heading(0.0f);
    m.otherDirection = Heading(angle);
    return m;
}

// `other` is the zone of the car that struck and `receiver` the zone that took the blow. Swapping
// them changes the kind: Front into Center is a T-bone at 90 degrees, while Center into Front is a
// head-on.
struct KindCase {
    const char* name;
    HitZone other, receiver;
    float angle; // between the two headings, degrees
    float force;
    Kind kind;
    int damage;
    int score; // base score x the band's coefficient
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class CollisionKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CollisionKinds, ZonesAndHeadingsGiveKindDamageAndScore) {
    const KindCase& c = GetParam();
    Random::InitState(3);
    const CarCollisionResult r = CarCollision::ClassifyCarHit(Measure(c.force, c.other, c.receiver, c.angle));
    EXPECT_EQ(r.RuckleCollisionType, c.kind);
    EXPECT_EQ(r.Damage, c.damage);
    EXPECT_EQ(r.Score, c.score);
    // A hit whose damage truncates to 0 must carry no splash text, and a hit that counts must
    // carry one.
    EXPECT_EQ(r.Splash.empty(), c.damage <= 0);
}

// NoseIntoTailIsShunt, worked through: 0.2 x 2500 / 25 = 20 damage, 20 / 500 = 0.04 of the health,
// so coefficient 1 and a score of 200. The right angle has some tolerance: 93 degrees is still a
// T-bone, 80 is a side swipe. The case names become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CollisionKinds,
    ::testing::Values(
        // Front defends at 0.1, back at 0.2, fender 0.3, roof 0.4, flank not at all.
        KindCase{"NoseToNoseIsKiss", HitZone::Front, HitZone::Front, 180, 2500, Kind::Kiss, 10, 100},
        KindCase{"NoseIntoTailIsShunt", HitZone::Front, HitZone::Back, 0, 2500, Kind::Shunt, 20, 200},
        KindCase{"NoseIntoFlankAtRightAngleIsTBone", HitZone::Front, HitZone::Center, 90, 250, Kind::TBone, 10, 400},
        KindCase{"RightAngleFromTheOtherSide", HitZone::Front, HitZone::Center, -90, 250, Kind::TBone, 10, 400},
        KindCase{"ThreeDegreesOffRightAngleStillTBone", HitZone::Front, HitZone::Center, 93, 250, Kind::TBone, 10, 400},
        KindCase{"EightyDegreesIsSideSwipe", HitZone::Front, HitZone::Center, 80, 250, Kind::SideSwipe, 10, 400},
        KindCase{"ParallelIntoFlankIsSideSwipe", HitZone::Front, HitZone::Center, 0, 250, Kind::SideSwipe, 10, 400},
        KindCase{"NoseIntoFenderIsSimple", HitZone::Front, HitZone::Fender, 90, 1000, Kind::SimpleHit, 12, 50},
        KindCase{"NoseOntoRoofIsSimple", HitZone::Front, HitZone::Roof, 90, 1000, Kind::SimpleHit, 16, 50},
        KindCase{"FlankIntoNoseIsHeadOn", HitZone::Center, HitZone::Front, 90, 2500, Kind::HeadOn, 10, 100},
        KindCase{"TailIntoNoseIsHeadOn", HitZone::Back, HitZone::Front, 0, 2500, Kind::HeadOn, 10, 100},
        KindCase{"FlankToFlankIsSimple", HitZone::Center, HitZone::Center, 0, 250, Kind::SimpleHit, 10, 50},
        KindCase{"UndefinedZonesAreSimple", HitZone::Undefined, HitZone::Undefined, 0, 250, Kind::SimpleHit, 10, 50},
        // Damage truncates toward zero before anything else: 0.996 is no hit at all.
        KindCase{"DamageBelowOneIsNoHit", HitZone::Front, HitZone::Front, 180, 249, Kind::SimpleHit, 0, 0},
        KindCase{"TBoneBelowOneIsNoHit", HitZone::Front, HitZone::Center, 90, 24, Kind::SimpleHit, 0, 0},
        // Bands by the share of the receiver's 500 health: 100 = 0.2 (x2), 200 = 0.4 (x3), 300 = 0.6 (x4).
        KindCase{"TBoneOfAFifthScoresDouble", HitZone::Front, HitZone::Center, 90, 2500, Kind::TBone, 100, 800},
        KindCase{"TBoneOfTwoFifthsScoresTriple", HitZone::Front, HitZone::Center, 90, 5000, Kind::TBone, 200, 1200},
        KindCase{"WreckingTBoneScoresFourfold", HitZone::Front, HitZone::Center, 90, 7500, Kind::TBone, 300, 1600},
        KindCase{"WreckingSimpleHit", HitZone::Center, HitZone::Center, 0, 7500, Kind::SimpleHit, 300, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// With zero maximum health there is no share to compute, so the lowest band applies: damage is
// still 2500 / 25 = 100, but the score is 400 x 1, where 500 health points would give 800.
TEST(CollisionKinds, AReceiverWithoutHealthCountsAsALightHit) {
    CarCollision::CarHitMeasure m = Measure(2500, HitZone::Front, HitZone::Center, 90);
    m.receiverMaxHp = 0.0f;
    const CarCollisionResult r = CarCollision::ClassifyCarHit(m);
    EXPECT_EQ(r.Damage, 100);
    EXPECT_EQ(r.Score, 400);
}

// `damagePercent` is a fraction of the receiver's health, not a number out of 100: 0.35 means 35
// percent, and it may exceed 1.
struct BandCase {
    const char* name;
    float damagePercent;
    float coefficient;
    std::set<std::string> texts; // every text the band can give, for a kiss
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// The label of the kind is part of some texts, so these sets hold for Kiss only. In the light band
// three of the four texts do not name the kind at all.
const std::set<std::string> LIGHT{"Light Kiss!", "Hello!", "Hey!", "Easy!"};
const std::set<std::string> NICE{"Nice Kiss!", "See that Kiss!?", "That was a Kiss!"};
const std::set<std::string> HEAVY{"Heavy Kiss!", "Brutal Kiss!"};
const std::set<std::string> WRECKING{"Wrecking Kiss!", "Insane Kiss!", "Terminal Kiss!"};

class SplashBands : public ::testing::TestWithParam<BandCase> {};

// Each boundary belongs to the band above it; all of a band's texts come up, and no other.
TEST_P(SplashBands, BoundaryBelongsToTheHigherBand) {
    const BandCase& c = GetParam();
    Random::InitState(11);
    std::set<std::string> seen;
    // With at most four texts in a band, 200 even draws practically cannot miss one, and the fixed
    // seed makes the outcome the same on every run.
    for (int i = 0; i < 200; ++i) {
        // Reset to an impossible coefficient on each pass, so a call that failed to write its
        // output would be caught.
        float cf = -1.0f;
        seen.insert(std::string(CarCollision::GenerateSplash(c.damagePercent, Kind::Kiss, cf)));
        ASSERT_EQ(cf, c.coefficient);
    }
    // Comparing whole sets catches both a text that never comes up and one that belongs to another
    // band.
    EXPECT_EQ(seen, c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, SplashBands,
    ::testing::Values(BandCase{"Nothing", 0.0f, 1, LIGHT}, BandCase{"JustBelowTenth", std::nextafter(0.1f, 0.0f), 1, LIGHT},
                      BandCase{"ExactlyTenth", 0.1f, 2, NICE}, BandCase{"JustBelowPoint35", std::nextafter(0.35f, 0.0f), 2, NICE},
                      BandCase{"ExactlyPoint35", 0.35f, 3, HEAVY}, BandCase{"HundredSeventyFiveOf500", 175.0f / 500.0f, 3, HEAVY},
                      BandCase{"JustBelowPoint55", std::nextafter(0.55f, 0.0f), 3, HEAVY},
                      BandCase{"ExactlyPoint55", 0.55f, 4, WRECKING}, BandCase{"MoreThanAllHealth", 1.7f, 4, WRECKING}),
    [](const auto& info) { return std::string(info.param.name); });

// The shares run from 0 to 0.95 in steps of 0.05 and so pass through all four bands. Each draw
// reseeds the generator itself; without that the second run would continue the first one's
// sequence.
TEST(SplashBands, SameSeedSameTexts) {
    auto draw = [] {
        Random::InitState(5);
        std::string all;
        float cf = 0.0f;
        for (int i = 0; i < 20; ++i) all += std::string(CarCollision::GenerateSplash(0.05f * static_cast<float>(i), Kind::TBone, cf)) + "|";
        return all;
    };
    EXPECT_EQ(draw(), draw());
}

// Wall damage keeps its fraction, unlike a car hit, where 0.52 would truncate to 0 and count as no
// hit.
TEST(WallDamage, ZoneCoefficientAndNoTruncation) {
    // 130 over a 100 kg car: 130 / 25 = 5.2 on the flank, a tenth of it on the nose.
    EXPECT_FLOAT_EQ(CarCollision::WallDamage(HitZone::Center, 130.0f, 100.0f), 5.2f);
    EXPECT_FLOAT_EQ(CarCollision::WallDamage(HitZone::Front, 130.0f, 100.0f), 0.52f);
    EXPECT_FLOAT_EQ(CarCollision::WallDamage(HitZone::Roof, 130.0f, 100.0f), 2.08f);
    // A heavier car shrugs off more: 1000 kg gives 130 / 34.
    EXPECT_FLOAT_EQ(CarCollision::WallDamage(HitZone::Bottom, 130.0f, 1000.0f), 130.0f / 34.0f);
    // The plain conversion has no zone in it: 340 / (1000 / 100 + 24) = 10.
    EXPECT_FLOAT_EQ(CarCollision::ForceToDamage(340.0f, 1000.0f), 10.0f);
}

struct EffectCase {
    const char* name;
    float force; // on a 150 kg car
    bool crush;
    SoundType sound;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class HitEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(HitEffects, ForceOverMassPicksEffectAndSound) {
    const EffectCase& c = GetParam();
    const CarCollision::HitEffects e = CarCollision::EffectsFor(c.force, 150.0f);
    EXPECT_EQ(e.crush, c.crush);
    EXPECT_EQ(e.sound, c.sound);
}

// On 150 kg the limits are 300 (twice the mass) and 600 (four times). Both are strict: the limit
// itself keeps the weaker effect and the next float above it moves up. The 1000 passed to
// `nextafter` only gives the direction.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, HitEffects,
    ::testing::Values(EffectCase{"Touch", 1.0f, false, SoundType::CarHitLight},
                      EffectCase{"ExactlyTwiceTheMass", 300.0f, false, SoundType::CarHitLight},
                      EffectCase{"JustAboveTwice", std::nextafter(300.0f, 1000.0f), true, SoundType::CarHitMedium},
                      EffectCase{"ExactlyFourTimes", 600.0f, true, SoundType::CarHitMedium},
                      EffectCase{"JustAboveFourTimes", std::nextafter(600.0f, 1000.0f), true, SoundType::CarHitHeavy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollisionLabels, EveryKindAndUnknownValues) {
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::SimpleHit), "Strike!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::Shunt), "Shunt!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::Kiss), "Kiss!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::SideSwipe), "Side Swipe!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::HeadOn), "Head On!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::TBone), "T-Bone!");
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(Kind::CarDestroyed), "Car Destroyed!");
    // A value outside the enumeration falls back to the simple hit's label.
    EXPECT_EQ(RuckleCollisionTypeExtension::GetLabel(static_cast<Kind>(42)), "Strike!");
}

TEST(DefenceCoefficients, EveryZone) {
    EXPECT_FLOAT_EQ(HitZoneExtension::GetDefenceCoefficient(HitZone::Front), 0.1f);
    EXPECT_FLOAT_EQ(HitZoneExtension::GetDefenceCoefficient(HitZone::Back), 0.2f);
    EXPECT_FLOAT_EQ(HitZoneExtension::GetDefenceCoefficient(HitZone::Fender), 0.3f);
    EXPECT_FLOAT_EQ(HitZoneExtension::GetDefenceCoefficient(HitZone::Roof), 0.4f);
    // These zones have no reduction, so the full damage goes through.
    for (HitZone z : {HitZone::Corner, HitZone::Center, HitZone::Bottom, HitZone::Undefined})
        EXPECT_FLOAT_EQ(HitZoneExtension::GetDefenceCoefficient(z), 1.0f);
}

// Value equality of plain objects: a rule of its own per type, never across types.
class Coin : public MyObject {
public:
    explicit Coin(int v) : value(v) {}
    // The cast is unchecked and relies on the caller having compared the types first; `obj` must
    // be a Coin here.
    bool IsEqualNoCheck(const MyObject& obj) const override { return static_cast<const Coin&>(obj).value == value; }
    int value;
};
// Two types without a rule of their own, so only the type check can tell their objects apart.
class Token : public MyObject {};
class OtherToken : public MyObject {};

TEST(MyObjectEquality, TypeFirstThenOwnRule) {
    const Coin one(1), alsoOne(1), two(2);
    const Token token, alsoToken;
    const OtherToken other;
    EXPECT_TRUE(one == alsoOne);
    EXPECT_TRUE(one != two);
    EXPECT_TRUE(token == alsoToken); // no rule of its own: equal
    EXPECT_FALSE(token == other);    // but never equal to another type
    EXPECT_FALSE(one.Equals(nullptr));
    // The static form accepts null on either side: two nulls are equal, a null and an object are
    // not.
    EXPECT_TRUE(MyObject::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(MyObject::AreEqual(&one, nullptr));
    EXPECT_FALSE(MyObject::AreEqual(nullptr, &one));
}

} // namespace
} // namespace Crashmoor::Testing
