#pragma once
// CarCollision: the report of one physical contact of a car's body during a fight.
//
// The receiving car's CarController makes it in its contact-begin handler (only while the
// session runs and the car is alive) and raises it through OnHitEvent. Each car reports its
// own side: in a crash of two cars both make a report, each the receiver of its own, naming
// the other as OtherCar. Making the report does all the measuring at once:
//   - HitForce is the length of the contact's total impulse (newton-seconds), HitPoint the
//     first contact point, ThisCollider the receiver's collider there, HitZone where the
//     point lies on the receiver;
//   - a body with no rigid body is a wall when its collider is tagged "Wall": the damage is
//     the zone's defence coefficient x HitForce / (receiver mass / 100 + 24), not truncated;
//     anything else without a body deals nothing;
//   - a body heavier than GameConstants::MIN_MASS_FOR_COLLISION (15 kg; exactly 15 does not
//     count) whose object carries a CarController is a car hit and gets Details; any other
//     body deals nothing;
//   - every report plays its effects: force / receiver mass above 2 shows the crush effect
//     and the medium hit sound (the heavy one above 4); up to 2, the light hit sound.
// A car hit is classified (kind, damage, score, announcement) on the first request and the
// result kept for the report's life. The health module takes the damage and, when the car
// survives, hands the report to the scoreboard with ShowInTable (at most once).
//
// A report is made, raised and read within one contact hook; consumers copy what they keep.
// It cannot be copied or moved (its details point back at it).

#include "audio/SoundType.h"
#include "damage/CarCollisionResult.h"
#include "damage/MyObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "vehicle/HitZone.h"

#include <optional>
#include <string>

namespace Crashmoor {

class CarController;
class Collider;
class Collision;

class CarCollision : public MyObject {
public:
    static constexpr int BASIC_SCORE = 100;  // a kiss or a head-on hit
    static constexpr int KILL_POINTS = 400;  // destroying a car (added by the scoreboard)
    static constexpr float DAMAGE_MASS_DIVISOR = 100.0f; // damage = force / (mass / 100 + 24)
    static constexpr float DAMAGE_BASE_DIVISOR = 24.0f;
    static constexpr float T_BONE_MAX_DOT = 0.12f;       // |cos| of headings near a right angle
    static constexpr float CRUSH_FORCE_RATIO = 2.0f;     // force / mass above which the crush shows
    static constexpr float HEAVY_FORCE_RATIO = 4.0f;     // ... and above which the hit sounds heavy

    class CarCollisionDetails {
    public:
        CarCollisionDetails(CarCollision& owner, CarController& otherCar);
        CarCollisionDetails(const CarCollisionDetails&) = delete;
        CarCollisionDetails& operator=(const CarCollisionDetails&) = delete;

        // The other car carries the "Player" tag.
        bool HitByPlayer = false;
        bool IsSensibleHit = true;
        Vector3 ReceiverDirection{0.0f, 0.0f, 1.0f};  // forward of the receiver's model
        Vector3 OtherCarDirection{0.0f, 0.0f, 1.0f};  // forward of the other car
        Ref<CarController> OtherCar;
        Crashmoor::HitZone OtherHitZone = Crashmoor::HitZone::Undefined;

        Crashmoor::HitZone HitZone() const;
        Ref<CarController> Receiver() const;
        const CarCollision& Owner() const { return *_carCollision; }

        // Kind, damage, score and announcement of the hit; computed once.
        const CarCollisionResult& GetDetailedHit() const;
        float GetDamage() const { return static_cast<float>(GetDetailedHit().Damage); }

    private:
        mutable std::optional<CarCollisionResult> _detailedHit; // made on the first request
        CarCollision* _carCollision;
    };

    // Everything the classification of a car-to-car hit reads.
    struct CarHitMeasure {
        float hitForce = 0.0f;
        float receiverMass = 0.0f;
        float receiverMaxHp = 0.0f;
        Crashmoor::HitZone receiverZone = Crashmoor::HitZone::Undefined;
        Crashmoor::HitZone otherZone = Crashmoor::HitZone::Undefined;
        Vector3 receiverDirection{0.0f, 0.0f, 1.0f};
        Vector3 otherDirection{0.0f, 0.0f, 1.0f};
    };
    // The effects a hit plays.
    struct HitEffects {
        bool crush = false;
        SoundType sound = SoundType::CarHitLight;
    };

    CarCollision(CarController& receiver, const Collision& contact);
    CarCollision(const CarCollision&) = delete;
    CarCollision& operator=(const CarCollision&) = delete;

    bool IsTwoCarsCollision = false;
    float HitForce = 0.0f;
    Vector3 HitPoint{0.0f};
    Ref<CarController> CollisionReceiver;
    Ref<Collider> ThisCollider;
    std::optional<CarCollisionDetails> Details; // kept in the report: a hit allocates nothing for it
    Crashmoor::HitZone HitZone = Crashmoor::HitZone::Undefined;

    // The detailed damage of a car hit, else the wall damage (0 for anything else).
    float GetDamage() const;
    int GetScore() const;
    Ref<CarController> GetOtherCar() const;
    RuckleCollisionType GetRuckleCollisionType() const;
    // Hands the details to the scoreboard once; reports without details are never shown.
    void ShowInTable();
    bool IsRecorded() const { return _isRecorded; }
    // The receiver's mass when the report was made (kg).
    float ReceiverMass() const { return _receiverMass; }

    // Same receiver, same force and the same details object.
    bool IsEqualNoCheck(const MyObject& obj) const override;

    static float ForceToDamage(float hitForce, float receiverMass);
    // The announcement of a hit that took `damagePercent` of the receiver's health, and the
    // score coefficient of its band (1 .. 4). Draws from the game's seeded random numbers.
    // The text lives for the whole run (a view of a table made once).
    static std::string_view GenerateSplash(float damagePercent, RuckleCollisionType collisionType, float& scoreCf);
    // The classification of a car-to-car hit (what GetDetailedHit computes).
    static CarCollisionResult ClassifyCarHit(const CarHitMeasure& m);
    // Damage of a wall hit on `zone`.
    static float WallDamage(Crashmoor::HitZone zone, float hitForce, float receiverMass);
    static HitEffects EffectsFor(float hitForce, float receiverMass);

private:
    bool _isRecorded = false;
    float _undetailedDamage = 0.0f;
    float _receiverMass = 0.0f;
};

} // namespace Crashmoor
