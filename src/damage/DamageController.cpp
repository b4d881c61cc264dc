/*
 * Routes a car's hits to its body parts and keeps those parts supplied with the car's material
 * container. Start subscribes to the car and collects the parts; after that each report runs
 * through ApplyHit and PartOf to a single part's ApplyDamage. Parts that break off call back into
 * RemovePart, so the part list can shrink during a hit or an explosion.
 */
#include "damage/DamageController.h"

#include "common/GameConstants.h"
#include "damage/CarCollision.h"
#include "damage/DamageablePart.h"
#include "damage/DamagePartLink.h"
#include "damage/MaterialPicker.h"
#include "damage/ModelController.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace Crashmoor {

// Only stores the container. Start passes it to the parts, so one set later reaches them no sooner
// than Explosion, and then darkened.
void DamageController::SetMaterialContainer(std::shared_ptr<MaterialsContainer> container) {
    _materialContainer = std::move(container);
}

void DamageController::Start() {
    ModelController* model = GetComponent<ModelController>();
    CarController* car = model ? model->CarController().Get() : nullptr;
    if (!car) {
        // Without a car there is nothing to listen to; _isStarted stays false in this case.
        GetWorld().Destroy(this);
        return;
    }
    _hitSubscription = car->OnHitEvent.Subscribe([this](CarCollision& c) { OnCarCollision(c); });
    _bodypartsSet.clear();
    for (DamageablePart* part : GetGameObject().GetComponentsInChildren<DamageablePart>(true))
        _bodypartsSet.emplace_back(part);
    // A model shown without a paint may carry a picker that makes its materials.
    if (!_materialContainer)
        if (MaterialPicker* picker = GetComponent<MaterialPicker>()) _materialContainer = picker->RegisterMaterial();
    // Parts without a container still lose health and break off; they just show no damage stages.
    if (!_materialContainer) {
        _isStarted = true;
        return;
    }
    for (const Ref<DamageablePart>& part : _bodypartsSet)
        if (part && part->UseCorpusMaterial()) part->SetMaterial(_materialContainer);
    _isStarted = true;
}

void DamageController::OnCarCollision(CarCollision& collision) {
    ApplyHit(collision.ThisCollider.Get(), collision.HitForce);
}

DamageablePart* DamageController::PartOf(Collider* collider) {
    if (!collider) return nullptr;
    if (collider->CompareTag(GameConstants::CAR_PART_TAG)) return collider->GetComponent<DamageablePart>();
    if (collider->CompareTag(GameConstants::CAR_PART_COLLIDER))
        if (DamagePartLink* link = collider->GetComponent<DamagePartLink>()) return link->DamageablePart();
    return nullptr;
}

void DamageController::ApplyHit(Collider* thisCollider, float hitForce) {
    if (DamageablePart* part = PartOf(thisCollider)) part->ApplyDamage(hitForce, Vec3::Zero);
}

void DamageController::RemovePart(DamageablePart& part) {
    // Entries whose part no longer exists are swept out along the way.
    std::erase_if(_bodypartsSet, [&](const Ref<DamageablePart>& p) { return p.Get() == &part || !p; });
}

void DamageController::Explosion(const Vector3& explosionPoint) {
    _materialContainer = MaterialPicker::GetDarkenedContainer(_materialContainer);
    // Throwing waits for a second loop because ExplosionDetach calls RemovePart, which erases from
    // _bodypartsSet and would invalidate the iteration above it. Materials are swapped first, so
    // thrown parts leave already darkened.
    std::vector<DamageablePart*> thrown;
    for (const Ref<DamageablePart>& ref : _bodypartsSet) {
        DamageablePart* part = ref.Get();
        if (!part) continue;
        if (part->UseCorpusMaterial() && _materialContainer) part->SetMaterial(_materialContainer);
        if (part->DetachOnExplosion()) thrown.push_back(part);
    }
    for (DamageablePart* part : thrown) part->ExplosionDetach(explosionPoint);
}

} // namespace Crashmoor
