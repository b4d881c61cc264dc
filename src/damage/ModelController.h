#pragma once
// ModelController: the root component of a car model ("Cars/" + the CarType name). It knows
// the model's axles, its main body collider and fender lengths (for hit zones), and its car
// settings; it paints the model from the car's visual settings, smokes the rear tyres while
// the car turns sharply, and explodes the wreck 0.25 s after its car is killed.
//
// A model is "in active state" while it belongs to a live car of a fight: a showroom model
// (loaded with forGame false) and an exploded wreck are not, and neither smokes nor explodes.
//
// Painting (ApplyMaterialContainer) is the one call that dresses a model in a paint, in a
// fight and in the hangar alike: it takes the paint's shared materials from the session
// cache (MaterialPicker), hands them to the DamageController (whose parts then show their
// damage stages), puts the undamaged material on every other piece drawn in the car body
// shader (the main body, roofs, spoilers painted like the body), and keeps the chosen
// exhaust pipes. It may be called again on the same model to repaint it (the hangar); the
// pipes are chosen by the first call only, since the other variants are then gone. The
// wreck's explosion swaps every body piece to the darkened copy of its paint.

#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/AxleInfo.h"
#include "vehicle/CarModel.h"

#include <memory>
#include <vector>

namespace Crashmoor {

class BoxCollider;
class CarController;
class CarMaterialsPack;
class CarSettings;
class MaterialsContainer;
class MeshRenderer;
class ParticleSystem;

class ModelController : public CarModel {
public:
    static constexpr double EXPLOSION_DELAY = 0.25; // seconds after the kill

    // The model of a car (null when it has none).
    static ModelController* Of(const Crashmoor::CarController& car);

    void Assign(Crashmoor::CarController* i_owner) override;
    std::vector<AxleInfo> GetAxles() const override { return _axles; }
    // The model's settings; without any, a default set is made once (and logged).
    std::shared_ptr<const Crashmoor::CarSettings> GetCarSettings() override;
    // The car settings' material pack, or null.
    std::shared_ptr<const CarMaterialsPack> GetCarMaterialsPack();
    void SetActiveState(bool x) override { _inActiveState = x; }
    bool InActiveState() const { return _inActiveState; }
    void ApplyMaterialContainer(const CarVisualSettingsContainer& settingsContainer) override;
    HitZone DefineHitZone(const Vector3& pos) const override;
    void ReportHit(Crashmoor::CarController& car, const Collision& contact) override;
    // The materials of the last paint (the darkened copy once the wreck exploded), or null.
    const std::shared_ptr<MaterialsContainer>& Materials() const { return _materials; }
    void Explode();

    float ForwardFenderLength() const { return _fwdFenderLength; }
    float BackFenderLength() const { return _backFenderLength; }
    BoxCollider* MainCollider() const { return _mainCollider.Get(); }
    Ref<Crashmoor::CarController> CarController() const { return _carController; }
    bool LeftTyreBurning() const { return _leftTyreBurning; }
    bool RightTyreBurning() const { return _rightTyreBurning; }

    void Start() override;
    void Update() override;

    static void Describe(Fields<ModelController>& f);

private:
    Routine Explosion();
    void UpdateTyre(WheelCollider* wheel, ParticleSystem* effect, bool smoking, bool& burning);
    // Renderers of the body drawn in the car body shader that belong to no damageable part.
    void FindBodyRenderers();
    void PaintBody();

    std::shared_ptr<const Crashmoor::CarSettings> _carSettings;
    std::vector<AxleInfo> _axles;
    float _angleLimitForTyreBurning = 10.0f; // degrees per second
    float _fwdFenderLength = 1.0f;
    float _backFenderLength = 1.0f;
    Ref<ParticleSystem> _leftTyrePE;
    Ref<ParticleSystem> _rightTyrePE;
    Ref<BoxCollider> _mainCollider;
    Ref<GameObject> _pipesHost;
    bool _leftTyreBurning = false;
    bool _rightTyreBurning = false;
    Vector3 _prevDirection{0.0f, 0.0f, 1.0f};
    Ref<WheelCollider> _leftBackWheel;
    Ref<WheelCollider> _rightBackWheel;
    bool _inActiveState = false;
    Ref<Crashmoor::CarController> _carController;
    Subscription _killed;
    std::shared_ptr<MaterialsContainer> _materials;
    std::vector<Ref<MeshRenderer>> _bodyRenderers;
    bool _bodyRenderersFound = false;
};

} // namespace Crashmoor
