/*
 * Builds the report of one contact as seen by the receiving car. The constructor records force,
 * point and zone, then takes one of two paths: a wall gets its damage at once, while another car
 * gets Details, whose classification waits until someone asks for it. The getters hide that
 * difference from callers. Building a report also plays its sound and, for some hits, a crush
 * effect, so it should happen once per contact.
 */
#include "damage/CarCollision.h"

#include "audio/AudioManager.h"
#include "common/GameConstants.h"
#include "damage/HPModule.h"
#include "damage/ModelController.h"
#include "damage/ScoreEvents.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

namespace {
// Forward of the car's model (its body), or of the car when it has no model.
Vector3 ModelForward(const CarController& car) {
    if (const CarModel* model = car.ModelController().Get()) return model->GetTransform().Forward();
    return car.GetTransform().Forward();
}
} // namespace

// Reads HitPoint and CollisionReceiver from the owner, so the report must have set both before it
// creates its details. The directions are taken now because the cars go on turning after the
// contact.
CarCollision::CarCollisionDetails::CarCollisionDetails(CarCollision& owner, CarController& otherCar)
    : OtherCar(&otherCar), _carCollision(&owner) {
    OtherHitZone = otherCar.DefineHitZone(owner.HitPoint);
    HitByPlayer = otherCar.GetGameObject().CompareTag(GameConstants::PLAYER_TAG);
    IsSensibleHit = true;
    if (CarController* receiver = owner.CollisionReceiver.Get()) ReceiverDirection = ModelForward(*receiver);
    OtherCarDirection = otherCar.GetTransform().Forward();
}

Crashmoor::HitZone CarCollision::CarCollisionDetails::HitZone() const { return _carCollision->HitZone; }
Ref<CarController> CarCollision::CarCollisionDetails::Receiver() const { return _carCollision->CollisionReceiver; }

// Classifies on the first call and returns the stored result afterwards, so score and collision
// type come from the same measurement. Mass and maximum health are read at that first call; if the
// receiver is gone by then, the mass saved at the contact is used and the health keeps its
// default.
const CarCollisionResult& CarCollision::CarCollisionDetails::GetDetailedHit() const {
    if (!_detailedHit) {
        CarHitMeasure m;
        m.hitForce = _carCollision->HitForce;
        m.receiverMass = _carCollision->_receiverMass;
        if (CarController* receiver = _carCollision->CollisionReceiver.Get()) {
            m.receiverMass = receiver->Mass();
            if (HPModule* hp = HPModule::Of(*receiver)) m.receiverMaxHp = hp->MaxHp();
        }
        m.receiverZone = _carCollision->HitZone;
        m.otherZone = OtherHitZone;
        m.receiverDirection = ReceiverDirection;
        m.otherDirection = OtherCarDirection;
        _detailedHit = ClassifyCarHit(m);
    }
    return *_detailedHit;
}

CarCollision::CarCollision(CarController& receiver, const Collision& contact) {
    CollisionReceiver = &receiver;
    HitForce = glm::length(contact.Impulse());
    // Used for the crush effect when the contact has no points; the car's own position then stands
    // in for the hit point.
    Vector3 normal = Vec3::Up;
    if (contact.ContactCount() > 0) {
        const ContactPoint& first = contact.GetContact(0);
        HitPoint = first.point;
        normal = first.normal;
        ThisCollider = first.thisCollider;
    } else {
        HitPoint = receiver.GetTransform().Position();
    }
    _receiverMass = receiver.Mass();
    HitZone = receiver.DefineHitZone(HitPoint);

    Rigidbody* otherBody = contact.GetRigidbody();
    if (!otherBody) {
        Collider* other = contact.GetCollider();
        if (other && other->CompareTag(GameConstants::WALL_TAG))
            _undetailedDamage = WallDamage(HitZone, HitForce, _receiverMass);
    } else if (otherBody->Mass() > GameConstants::MIN_MASS_FOR_COLLISION) {
        // A body of exactly 15 kg is still too light to get here, and a heavier one that is not a
        // car adds no details. Both still make a sound below.
        if (CarController* otherCar = otherBody->GetGameObject().GetComponent<CarController>()) {
            Details.emplace(*this, *otherCar);
            IsTwoCarsCollision = true;
        }
    }

    const HitEffects effects = EffectsFor(HitForce, _receiverMass);
    if (effects.crush) ResourcesManager::PlayCrushEffect(HitPoint, normal);
    AudioManager::PlayEffect(effects.sound, HitPoint);
}

float CarCollision::GetDamage() const { return Details ? Details->GetDamage() : _undetailedDamage; }
int CarCollision::GetScore() const { return Details ? Details->GetDetailedHit().Score : 0; }
Ref<CarController> CarCollision::GetOtherCar() const { return Details ? Details->OtherCar : Ref<CarController>(); }
RuckleCollisionType CarCollision::GetRuckleCollisionType() const {
    return Details ? Details->GetDetailedHit().RuckleCollisionType : RuckleCollisionType::SimpleHit;
}

void CarCollision::ShowInTable() {
    // Only hits between cars are shown, and each just once. The flag is set before the event, so a
    // subscriber calling back in does not raise it again.
    if (_isRecorded || !Details) return;
    _isRecorded = true;
    ScoreEvents::OnHitShownEvent.Invoke(*Details);
}

// The cast relies on the caller having checked the type. Two wall reports with the same receiver
// and exactly equal force are equal; a report with details equals only itself.
bool CarCollision::IsEqualNoCheck(const MyObject& obj) const {
    const auto& other = static_cast<const CarCollision&>(obj);
    // Details belong to their report, so two reports share them only when neither has any.
    const bool sameDetails = !Details && !other.Details;
    return CollisionReceiver == other.CollisionReceiver && HitForce == other.HitForce && (sameDetails || this == &other);
}

} // namespace Crashmoor
