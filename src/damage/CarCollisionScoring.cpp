// The arithmetic of a hit report: force to damage, the kind of a car-to-car hit, its score
// and announcement, and which effects a hit plays. No scene access here.
#include "damage/CarCollision.h"

#include "platform/app/Random.h"

#include <cmath>

namespace Crashmoor {

float CarCollision::ForceToDamage(float hitForce, float receiverMass) {
    return hitForce / (receiverMass / DAMAGE_MASS_DIVISOR + DAMAGE_BASE_DIVISOR);
}

float CarCollision::WallDamage(Crashmoor::HitZone zone, float hitForce, float receiverMass) {
    return HitZoneExtension::GetDefenceCoefficient(zone) * hitForce /
           (receiverMass / DAMAGE_MASS_DIVISOR + DAMAGE_BASE_DIVISOR);
}

std::string CarCollision::GenerateSplash(float damagePercent, RuckleCollisionType collisionType, float& scoreCf) {
    const std::string label(RuckleCollisionTypeExtension::GetLabel(collisionType));
    if (damagePercent < 0.1f) {
        scoreCf = 1.0f;
        switch (Random::Range(0, 4)) {
        case 0: return "Light " + label;
        case 1: return "Hello!";
        case 2: return "Hey!";
        default: return "Easy!";
        }
    }
    if (damagePercent < 0.35f) {
        scoreCf = 2.0f;
        switch (Random::Range(0, 3)) {
        case 0: return "Nice " + label;
        case 1: return "See that " + label + "?";
        default: return "That was a " + label;
        }
    }
    if (damagePercent < 0.55f) {
        scoreCf = 3.0f;
        return Random::Value() > 0.5f ? "Heavy " + label : "Brutal " + label;
    }
    scoreCf = 4.0f;
    switch (Random::Range(0, 3)) {
    case 0: return "Wrecking " + label;
    case 1: return "Insane " + label;
    default: return "Terminal " + label;
    }
}

CarCollisionResult CarCollision::ClassifyCarHit(const CarHitMeasure& m) {
    const float defence = HitZoneExtension::GetDefenceCoefficient(m.receiverZone);
    const int damage = static_cast<int>(ForceToDamage(m.hitForce * defence, m.receiverMass));
    if (damage <= 0) return CarCollisionResult(0, damage, "", RuckleCollisionType::SimpleHit);

    RuckleCollisionType kind = RuckleCollisionType::SimpleHit;
    int baseScore = 50;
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
    std::string splash = GenerateSplash(damagePercent, kind, scoreCf);
    const int score = static_cast<int>(scoreCf * static_cast<float>(baseScore));
    return CarCollisionResult(score, damage, std::move(splash), kind);
}

CarCollision::HitEffects CarCollision::EffectsFor(float hitForce, float receiverMass) {
    const float ratio = receiverMass > 0.0f ? hitForce / receiverMass : 0.0f;
    HitEffects effects;
    if (ratio > CRUSH_FORCE_RATIO) {
        effects.crush = true;
        effects.sound = ratio > HEAVY_FORCE_RATIO ? SoundType::CarHitHeavy : SoundType::CarHitMedium;
    }
    return effects;
}

} // namespace Crashmoor
