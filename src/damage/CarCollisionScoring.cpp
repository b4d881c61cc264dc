// The arithmetic of a hit report: force to damage, the kind of a car-to-car hit, its score
// and announcement, and which effects a hit plays. No scene access here.
#include "damage/CarCollision.h"
#include "damage/HitZoneExtension.h"

#include "platform/app/Random.h"

#include <array>
#include <cmath>
#include <string>

namespace Crashmoor {

// The fixed part of the divisor keeps it above zero even for a massless receiver, and each 100 kg
// adds one to it. A force of 3600 on 1200 kg gives 3600 / (12 + 24) = 100. The fraction is kept
// here; ClassifyCarHit does the truncating.
float CarCollision::ForceToDamage(float hitForce, float receiverMass) {
    return hitForce / (receiverMass / DAMAGE_MASS_DIVISOR + DAMAGE_BASE_DIVISOR);
}

float CarCollision::WallDamage(Crashmoor::HitZone zone, float hitForce, float receiverMass) {
    return HitZoneExtension::GetDefenceCoefficient(zone) * hitForce /
           (receiverMass / DAMAGE_MASS_DIVISOR + DAMAGE_BASE_DIVISOR);
}

namespace {

// Every announcement text, made once: hits then hand out views of them and allocate nothing.
enum SplashText { LIGHT, HELLO, HEY, EASY, NICE, SEE_THAT, THAT_WAS, HEAVY, BRUTAL, WRECKING, INSANE, TERMINAL, TEXT_COUNT };
// Relies on CarDestroyed having the highest value: a kind numbered above it gets no row and is
// worded as row 0.
constexpr int KIND_COUNT = static_cast<int>(RuckleCollisionType::CarDestroyed) + 1;

std::string_view SplashWording(RuckleCollisionType kind, SplashText text) {
    // Built on the first call and never touched again. The returned views point into these
    // strings, so the table must stay static and unchanged.
    static const auto table = [] {
        std::array<std::array<std::string, TEXT_COUNT>, KIND_COUNT> t;
        for (int k = 0; k < KIND_COUNT; ++k) {
            const std::string label(RuckleCollisionTypeExtension::GetLabel(static_cast<RuckleCollisionType>(k)));
            // The order must follow SplashText, whose values index this row directly.
            t[k] = {"Light " + label, "Hello!", "Hey!", "Easy!", "Nice " + label, "See that " + label + "?",
                    "That was a " + label, "Heavy " + label, "Brutal " + label, "Wrecking " + label,
                    "Insane " + label, "Terminal " + label};
        }
        return t;
    }();
    const int k = static_cast<int>(kind);
    // Any other value is announced as a plain strike, like the simple hit.
    return table[k >= 0 && k < KIND_COUNT ? k : 0][text];
}

} // namespace

std::string_view CarCollision::GenerateSplash(float damagePercent, RuckleCollisionType collisionType, float& scoreCf) {
    // damagePercent is a share, not a number up to 100: 50 points off a 400 point pool is 0.125,
    // which lands in the second band. A share exactly on a limit belongs to the band above it.
    if (damagePercent < 0.1f) {
        scoreCf = 1.0f;
        static constexpr SplashText light[] = {LIGHT, HELLO, HEY, EASY};
        // The upper bound equals the array's length and must change with it; the index relies on
        // Range leaving that bound out.
        return SplashWording(collisionType, light[Random::Range(0, 4)]);
    }
    if (damagePercent < 0.35f) {
        scoreCf = 2.0f;
        static constexpr SplashText nice[] = {NICE, SEE_THAT, THAT_WAS};
        return SplashWording(collisionType, nice[Random::Range(0, 3)]);
    }
    if (damagePercent < 0.55f) {
        scoreCf = 3.0f;
        return SplashWording(collisionType, Random::Value() > 0.5f ? HEAVY : BRUTAL);
    }
    scoreCf = 4.0f;
    static constexpr SplashText wrecking[] = {WRECKING, INSANE, TERMINAL};
    return SplashWording(collisionType, wrecking[Random::Range(0, 3)]);
}

CarCollisionResult CarCollision::ClassifyCarHit(const CarHitMeasure& m) {
    const float defence = HitZoneExtension::GetDefenceCoefficient(m.receiverZone);
    // Truncation makes a hit worth less than one point count as zero, and it then leaves on the
    // next line without score or random draw.
    const int damage = static_cast<int>(ForceToDamage(m.hitForce * defence, m.receiverMass));
    if (damage <= 0) return CarCollisionResult(0, damage, "", RuckleCollisionType::SimpleHit);

    RuckleCollisionType kind = RuckleCollisionType::SimpleHit;
    int baseScore = 50;
    // The striking zone is tested first, so front against front is a Kiss, and HeadOn is left for
    // a receiver's front met by some other zone. Remaining pairs stay a SimpleHit worth 50.
    if (m.otherZone == Crashmoor::HitZone::Front) {
        switch (m.receiverZone) {
        case Crashmoor::HitZone::Front:
            kind = RuckleCollisionType::Kiss;
            baseScore = BASIC_SCORE;
            break;
        case Crashmoor::HitZone::Back:
            kind = RuckleCollisionType::Shunt;
            baseScore = 200;
            break;
        case Crashmoor::HitZone::Center:
            // With unit headings, 0.12 allows about 83 to 97 degrees between them. The absolute
            // value treats both sides of the right angle alike, and both kinds score from the same
            // base.
            kind = std::fabs(glm::dot(m.receiverDirection, m.otherDirection)) < T_BONE_MAX_DOT
                       ? RuckleCollisionType::TBone
                       : RuckleCollisionType::SideSwipe;
            baseScore = 400;
            break;
        default: break;
        }
    } else if (m.receiverZone == Crashmoor::HitZone::Front) {
        kind = RuckleCollisionType::HeadOn;
        baseScore = BASIC_SCORE;
    }

    // A receiver without a health pool has no share to measure: the hit counts as light.
    const float damagePercent = m.receiverMaxHp > 0.0f ? static_cast<float>(damage) / m.receiverMaxHp : 0.0f;
    float scoreCf = 1.0f;
    const std::string_view splash = GenerateSplash(damagePercent, kind, scoreCf);
    // A Shunt taking 100 of 400 health is a share of 0.25, so the coefficient is 2 and the score 2
    // x 200 = 400.
    const int score = static_cast<int>(scoreCf * static_cast<float>(baseScore));
    return CarCollisionResult(score, damage, splash, kind);
}

CarCollision::HitEffects CarCollision::EffectsFor(float hitForce, float receiverMass) {
    // A receiver without mass gets ratio 0, hence the light sound and no crush. For 1000 kg, a
    // force of 2000 is still light, 3000 crushes with the medium sound, and it takes more than
    // 4000 to sound heavy.
    const float ratio = receiverMass > 0.0f ? hitForce / receiverMass : 0.0f;
    HitEffects effects;
    if (ratio > CRUSH_FORCE_RATIO) {
        effects.crush = true;
        effects.sound = ratio > HEAVY_FORCE_RATIO ? SoundType::CarHitHeavy : SoundType::CarHitMedium;
    }
    return effects;
}

} // namespace Crashmoor
