/*
 * Wears body parts down under hits, shows the wear as material stages and turns spent parts into
 * debris. ApplyDamage lowers the health, DefineDamageStage turns the remaining share into a stage
 * and ShowStage puts that stage's material on the renderers. SetMaterial has to come first for
 * stages to show, since it finds the renderers and stores the container. Both ways off the car,
 * ApplyDamage at zero health and ExplosionDetach, leave the controller, start a DestructionTimer
 * and remove the component.
 */
#include "damage/DamageablePart.h"

#include "damage/DamageController.h"
#include "damage/DamagePartLink.h"
#include "damage/DestructionTimer.h"
#include "paint/MaterialsContainer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>

namespace Crashmoor {

// Templated on the described type so that MappedDamageablePart can list these shared fields in its
// own Fields object.
template <class C>
void DamageablePart::DescribePart(Fields<C>& f) {
    CM_FIELD(f, _canBeDetached);
    CM_FIELD(f, _detachOnExplosion);
    CM_FIELD(f, _useCorpusMaterial);
    CM_FIELD(f, _maxHp);
    CM_FIELD(f, _mass);
    CM_FIELD(f, _toughness);
    CM_FIELD(f, _liveTimer);
}

void DamageablePart::Describe(Fields<DamageablePart>& f) { DescribePart(f); }

void MappedDamageablePart::DamagePlane::Describe(Fields<DamagePlane>& f) {
    CM_FIELD(f, orientationObject);
    CM_FIELD(f, correctionVector);
    CM_FIELD(f, size);
    CM_FIELD(f, downLeftUV);
    CM_FIELD(f, topRightUV);
}

void MappedDamageablePart::Describe(Fields<MappedDamageablePart>& f) {
    DescribePart(f);
    CM_FIELD(f, _damagePlane);
}

void DamagePartLink::Describe(Fields<DamagePartLink>& f) { CM_FIELD(f, _damageablePart); }

// Health is not a described field, so it is filled here from the part's own maximum instead of
// keeping the default 100.
void DamageablePart::Awake() { _hp = _maxHp; }

// With four stages d is 0.25: a share of 0.8 is intact, 0.2 shows stage 3, and 0.5 gives (0.75 -
// 0.5) / 0.167 = 1.5, so stage 1.
int DamageablePart::StageFor(float a, int stageCount) {
    if (stageCount <= 0) return -1;
    const float d = 1.0f / static_cast<float>(stageCount);
    if (a > 1.0f - d) return -1;
    if (a < d) return stageCount - 1;
    // The band from 1 - d down to d is split evenly among the stages 0 .. count - 2, so the
    // damage shows one stage after another as health falls, the first damaged material first.
    if (stageCount <= 2) return 0;
    // Two stages would make this width zero and one stage would divide by zero, hence the return
    // above.
    const float width = (1.0f - 2.0f * d) / static_cast<float>(stageCount - 1);
    const int stage = static_cast<int>((1.0f - d - a) / width);
    // A share of exactly d computes to about count - 1, one past this band; the clamp pulls it
    // back.
    return std::clamp(stage, 0, stageCount - 2);
}

int DamageablePart::DefineDamageStage() const {
    if (!_materialsContainerSet || !_materialsContainer) return -1;
    const float a = _maxHp > 0.0f ? _hp / _maxHp : 0.0f;
    return StageFor(a, DamageStageCount(_materialsContainer.get()));
}

void DamageablePart::FindRenderers() {
    // The search runs once, so renderers added to the part later are not repainted.
    if (_renderersFound) return;
    _renderersFound = true;
    // The part's own renderer and those of its linked pieces, not those of a part inside it.
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (renderer->GetGameObject().GetComponentInParent<DamageablePart>() == this) _renderers.emplace_back(renderer);
}

void DamageablePart::ShowStage(int stage) {
    // Only pointers change hands here: the container made every stage's material up front.
    if (!_materialsContainer) return;
    const std::shared_ptr<Material>& material = _materialsContainer->GetMaterial(stage);
    for (const Ref<MeshRenderer>& renderer : _renderers)
        if (MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(material);
}

void DamageablePart::SetMaterial(std::shared_ptr<MaterialsContainer> i_mc) {
    FindRenderers();
    _materialsContainer = std::move(i_mc);
    const int stages = DamageStageCount(_materialsContainer.get());
    _hpDivision = stages > 0 ? 1.0f / static_cast<float>(stages) : 0.0f;
    _materialsContainerSet = static_cast<bool>(_materialsContainer);
    // Taken from the current health, so a part that is already worn keeps its stage when the
    // container is swapped, as in an explosion.
    _currentDamageStage = DefineDamageStage();
    ShowStage(_currentDamageStage);
}

// Searches upwards from the parent, so it must run before the part is unparented; afterwards the
// controller could not be found and would keep the part listed.
void DamageablePart::LeaveController() {
    if (GameObject* parent = GetGameObject().Parent())
        if (DamageController* controller = parent->GetComponentInParent<DamageController>())
            controller->RemovePart(*this);
}

void DamageablePart::ApplyDamage(float x, const Vector3& /*pos*/) {
    if (_isDestroyed) return;
    // A force of 500 on 20 kg with toughness 5 costs 5 health. The negated test below also drops a
    // NaN from 0 / 0, which a plain "less than 1" would let through.
    const float share = x / (_mass * _toughness);
    if (!(share >= 1.0f)) return;
    _hp -= share;
    if (_materialsContainerSet) {
        const int stage = DefineDamageStage();
        if (stage != _currentDamageStage) {
            _currentDamageStage = stage;
            ShowStage(stage);
        }
    }
    if (_hp > 0.0f) return;

    // Set first, so that further hits on this part return at once.
    _isDestroyed = true;
    LeaveController();
    GameObject& object = GetGameObject();
    // A part that cannot be detached stays on the car without a body of its own until its timer
    // runs out.
    if (_canBeDetached) {
        object.SetParent(nullptr, true);
        object.AddComponent<Rigidbody>()->SetMass(_mass);
    }
    object.AddComponent<DestructionTimer>()->Activate(_liveTimer);
    GetWorld().Destroy(this);
}

// Looks at neither health nor _canBeDetached; the caller picks the parts by DetachOnExplosion.
void DamageablePart::ExplosionDetach(const Vector3& explosionCenter) {
    LeaveController();
    GameObject& object = GetGameObject();
    object.SetParent(nullptr, true);
    if (Collider* collider = object.GetComponent<Collider>()) collider->SetEnabled(true);
    for (DamagePartLink* link : object.GetComponentsInChildren<DamagePartLink>(true)) {
        if (Collider* collider = link->GetGameObject().GetComponent<Collider>()) collider->SetEnabled(true);
        GetWorld().Destroy(link);
    }
    // The object may already have a body, which is then reused.
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body) body = object.AddComponent<Rigidbody>();
    body->SetMass(_mass);
    // Scaling by mass gives light and heavy parts the same push per kilogram: a 20 kg part gets
    // 10000.
    body->AddExplosionForce(_mass * EXPLOSION_FORCE_PER_KG, explosionCenter, EXPLOSION_RADIUS);
    object.AddComponent<DestructionTimer>()->Activate(_liveTimer);
    GetWorld().Destroy(this);
}

} // namespace Crashmoor
