#pragma once
// DamageController: the body-part damage of one car model, next to its ModelController.
//
// When it first runs it finds its car (the model controller's owner; without one it removes
// itself), listens to the car's hit reports and lists the intact DamageableParts of the
// model. Each report's raw force goes to the part whose collider took the hit: a collider
// tagged "CarPart" is the part's own, one tagged "CarPartCollider" names its part through a
// DamagePartLink. When the wreck explodes, every remaining part shows the darkened wreck
// material and the parts marked for it are thrown off by the blast.
//
// Materials: the model's paint hands the car's container over with SetMaterialContainer
// before the first run; without one, a MaterialPicker on the model is asked for one; without
// either, parts keep what their renderers show. The explosion swaps in the darkened copy.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Crashmoor {

class CarCollision;
class CarController;
class Collider;
class DamageablePart;
class MaterialsContainer;

class DamageController : public Component {
public:
    bool IsStarted() const { return _isStarted; }

    void SetMaterialContainer(std::shared_ptr<MaterialsContainer> container);
    const std::shared_ptr<MaterialsContainer>& MaterialContainer() const { return _materialContainer; }
    void Explosion(const Vector3& explosionPoint);
    void RemovePart(DamageablePart& part);
    // The intact parts, in the order found in the model.
    const std::vector<Ref<DamageablePart>>& Parts() const { return _bodypartsSet; }

    // A hit report of the car: wears the part the report's own collider belongs to.
    void OnCarCollision(CarCollision& collision);
    // The same for a hit of raw force `hitForce` on `thisCollider` (none: nothing).
    void ApplyHit(Collider* thisCollider, float hitForce);
    // The part a collider of the model belongs to, or null.
    static DamageablePart* PartOf(Collider* collider);

    void Start() override;


private:
    bool _isStarted = false;
    std::shared_ptr<MaterialsContainer> _materialContainer;
    std::vector<Ref<DamageablePart>> _bodypartsSet;
    Subscription _hitSubscription;
};

} // namespace Crashmoor
