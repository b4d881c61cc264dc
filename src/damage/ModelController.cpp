/*
 * Runs a car model from its assignment to its wreck. Assign ties it to the owner's kill event and
 * picks the rear wheels, ApplyMaterialContainer dresses it, and Update switches the tyre smoke by
 * turning rate. Explode ends the active state and starts a delayed routine that darkens the paint
 * and removes wheels and damage handling. _inActiveState gates both Update and Explode, and
 * _materials holds the paint that PaintBody puts on.
 */
#include "damage/ModelController.h"

#include "damage/CarCollision.h"
#include "damage/DamageablePart.h"
#include "damage/DamageController.h"
#include "damage/HitZoneDetector.h"
#include "damage/MaterialPicker.h"
#include "paint/CarMaterialsPack.h"
#include "paint/MaterialsContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/CarController.h"
#include "vehicle/CarSettings.h"
#include "vehicle/ResourcesManager.h"

namespace Crashmoor {

void ModelController::Describe(Fields<ModelController>& f) {
    CM_FIELD(f, _carSettings);
    CM_FIELD(f, _axles);
    CM_FIELD(f, _angleLimitForTyreBurning);
    CM_FIELD(f, _fwdFenderLength);
    CM_FIELD(f, _backFenderLength);
    CM_FIELD(f, _leftTyrePE);
    CM_FIELD(f, _rightTyrePE);
    CM_FIELD(f, _mainCollider);
    CM_FIELD(f, _pipesHost);
}

ModelController* ModelController::Of(const Crashmoor::CarController& car) {
    // Gives null both for a car without a model and for a model of another CarModel class.
    return dynamic_cast<ModelController*>(car.ModelController().Get());
}

void ModelController::Assign(Crashmoor::CarController* i_owner) {
    _carController = i_owner;
    _prevDirection = GetTransform().Forward();
    if (i_owner) _killed = i_owner->OnCarKilled.Subscribe([this] { Explode(); });
    // The second axle is taken as the rear one. With fewer than two, the wheel references stay
    // unset and UpdateTyre never reports smoke.
    if (_axles.size() >= 2) {
        _leftBackWheel = _axles[1].leftWheel;
        _rightBackWheel = _axles[1].rightWheel;
    }
}

std::shared_ptr<const Crashmoor::CarSettings> ModelController::GetCarSettings() {
    // The default is stored, so later calls return the same settings without another warning.
    if (!_carSettings) {
        Log::Warning("no car settings found!");
        _carSettings = std::make_shared<Crashmoor::CarSettings>();
    }
    return _carSettings;
}

std::shared_ptr<const CarMaterialsPack> ModelController::GetCarMaterialsPack() {
    return GetCarSettings()->CarMaterialsPack();
}

void ModelController::ApplyMaterialContainer(const CarVisualSettingsContainer& settingsContainer) {
    _materials = MaterialPicker::RegisterMaterial(settingsContainer, this);
    if (DamageController* damage = GetComponent<DamageController>()) damage->SetMaterialContainer(_materials);
    for (DamageablePart* part : GetGameObject().GetComponentsInChildren<DamageablePart>(true))
        if (part->UseCorpusMaterial()) part->SetMaterial(_materials);
    // Must come before PaintBody, which only walks the list gathered here.
    FindBodyRenderers();
    PaintBody();

    GameObject* host = _pipesHost.Get();
    if (!host) return;
    const int32_t index = settingsContainer.PipesSchemeIndex;
    // The chosen pipes move to the model before their host is destroyed, or they would go with it.
    // With three variants, index 2 keeps the last; -1 or 3 keeps none.
    if (host->ChildCount() > 0 && index >= 0 && static_cast<size_t>(index) < host->ChildCount())
        host->Child(static_cast<size_t>(index))->SetParent(&GetGameObject(), true);
    GetWorld().Destroy(host);
    _pipesHost.Reset();
}

HitZone ModelController::DefineHitZone(const Vector3& pos) const {
    const BoxCollider* body = MainCollider();
    if (!body) return HitZone::Undefined;
    return HitZoneDetector::ZoneOfWorldPoint(*body, ForwardFenderLength(), BackFenderLength(), pos);
}

void ModelController::ReportHit(Crashmoor::CarController& car, const Collision& contact) {
    // The report lives on the stack, so handlers may use it only during the call.
    CarCollision report(car, contact);
    car.OnHitEvent.Invoke(report);
}

void ModelController::FindBodyRenderers() {
    // The search runs once per model; repaints reuse the list, and renderers added later are not
    // in it.
    if (_bodyRenderersFound) return;
    _bodyRenderersFound = true;
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const auto& shared = renderer->SharedMaterial();
        if (!shared || shared->ShaderName() != CarMaterialsPack::BODY_SHADER) continue;
        if (renderer->GetGameObject().GetComponentInParent<DamageablePart>()) continue; // the part paints itself
        _bodyRenderers.emplace_back(renderer);
    }
}

void ModelController::PaintBody() {
    if (!_materials) return;
    for (const Ref<MeshRenderer>& renderer : _bodyRenderers)
        if (MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(_materials->BasicMaterial());
}

// Taken again so that a rotation between Assign and the first frame does not count as a sharp
// turn.
void ModelController::Start() { _prevDirection = GetTransform().Forward(); }

void ModelController::Update() {
    if (!_inActiveState) return;
    const float dt = Time::DeltaTime();
    const Vector3 forward = GetTransform().Forward();
    // A turn of 0.5 degrees in 0.02 s is 25 degrees per second, above the default limit of 10. A
    // frame of zero length counts as no turn.
    const float rate = dt > 0.0f ? VectorAngle(_prevDirection, forward) / dt : 0.0f;
    const bool turning = rate >= _angleLimitForTyreBurning;
    UpdateTyre(_leftBackWheel.Get(), _leftTyrePE.Get(), turning, _leftTyreBurning);
    UpdateTyre(_rightBackWheel.Get(), _rightTyrePE.Get(), turning, _rightTyreBurning);
    _prevDirection = forward;
}

void ModelController::UpdateTyre(WheelCollider* wheel, ParticleSystem* effect, bool turning, bool& burning) {
    const bool smoking = wheel && wheel->IsGrounded() && turning;
    // The effect is touched only on a change, so a running one is not restarted each frame.
    if (smoking == burning) return;
    // Recorded even when there is no effect, so the burning getters stay right.
    burning = smoking;
    if (!effect) return;
    if (smoking)
        effect->Play();
    else
        effect->Stop();
}

void ModelController::Explode() {
    if (!_inActiveState) return;
    // Cleared before the routine starts, so a second call during the delay does nothing.
    _inActiveState = false;
    StartRoutine(Explosion(), "explosion");
}

Routine ModelController::Explosion() {
    co_await WaitForSeconds(EXPLOSION_DELAY);
    const Vector3 position = GetTransform().Position();
    ResourcesManager::PlayCarExplosion(position);
    DamageController* damage = GetComponent<DamageController>();
    if (damage) damage->Explosion(position);
    // Must precede PaintBody, which reads _materials. A model that was never painted stays null
    // here and is left as it is.
    _materials = MaterialPicker::GetDarkenedContainer(_materials);
    PaintBody();
    for (const AxleInfo& axle : _axles) {
        if (WheelCollider* w = axle.leftWheel.Get()) GetWorld().Destroy(w);
        if (WheelCollider* w = axle.rightWheel.Get()) GetWorld().Destroy(w);
    }
    // Destroyed last, since its Explosion is called above.
    if (damage) GetWorld().Destroy(damage);
}

} // namespace Crashmoor
