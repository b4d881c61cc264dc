#pragma once
// DamageablePart: a body part of a car model (a door, a bumper, the hood) that wears under
// hits, shows its damage stage on the body material and finally breaks off as debris.
//
// The model's DamageController hands each hit's raw force (newton-seconds) to the part whose
// collider took it. The part divides the force by its mass times its toughness and ignores
// what is left below 1; the rest comes off its own health, never the car's. Its damage stage
// follows its health share: above 1 - d it looks intact (stage -1), below d it shows the
// heaviest damage (stage count - 1), d being 1 / stage count. At zero health it leaves its
// controller, breaks off the car (when it can be detached) as a loose body of its own mass,
// gets a DestructionTimer for its life time and removes this component. When the wreck
// explodes, parts marked to detach on explosion are thrown off by the blast instead.
//
// Stages need the car's material container (the model's paint, MaterialsContainer): each
// stage change points the part's renderers (its own and its linked pieces') at that stage's
// shared material. Without a container, or with one of no stages, the part looks intact.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class MaterialsContainer;
class MeshRenderer;

class DamageablePart : public Component {
public:
    static constexpr float EXPLOSION_FORCE_PER_KG = 500.0f;
    static constexpr float EXPLOSION_RADIUS = 25.0f; // m

    // A hit of raw force x (the position is not used).
    void ApplyDamage(float x, const Vector3& pos = Vec3::Zero);
    // Thrown off the car by the explosion at `explosionCenter`.
    void ExplosionDetach(const Vector3& explosionCenter);
    void SetMaterial(std::shared_ptr<MaterialsContainer> i_mc);
    // The stage the part shows now: -1 (intact) .. stage count - 1.
    int DefineDamageStage() const;
    // The stage for a health share a (hp / max hp) of a container with `stageCount` stages.
    static int StageFor(float a, int stageCount);

    bool DetachOnExplosion() const { return _detachOnExplosion; }
    bool UseCorpusMaterial() const { return _useCorpusMaterial; }
    bool CanBeDetached() const { return _canBeDetached; }
    bool IsDestroyed() const { return _isDestroyed; }
    float Hp() const { return _hp; }
    float MaxHp() const { return _maxHp; }
    float Mass() const { return _mass; }
    float Toughness() const { return _toughness; }
    float LiveTimer() const { return _liveTimer; }
    int CurrentDamageStage() const { return _currentDamageStage; }

    void Awake() override;

    static void Describe(Fields<DamageablePart>& f);

protected:
    template <class C>
    static void DescribePart(Fields<C>& f);

private:
    void LeaveController();
    void ShowStage(int stage);
    void FindRenderers();

    bool _canBeDetached = true;
    bool _detachOnExplosion = false;
    bool _useCorpusMaterial = true;
    float _maxHp = 100.0f;
    float _mass = 1.0f;
    float _toughness = 1.0f;
    float _liveTimer = 5.0f; // seconds the debris stays
    bool _isDestroyed = false;
    float _hp = 100.0f;
    std::shared_ptr<MaterialsContainer> _materialsContainer;
    bool _materialsContainerSet = false;
    float _hpDivision = 0.0f;
    int _currentDamageStage = -1;
    std::vector<Ref<MeshRenderer>> _renderers;
    bool _renderersFound = false;
};

// MappedDamageablePart: a part that also carries a damage plane (where on the body texture
// the part lies) for previews while authoring; in a fight it is exactly a DamageablePart.
class MappedDamageablePart : public DamageablePart {
public:
    struct DamagePlane {
        Ref<GameObject> orientationObject; // its transform orients the plane
        Vector3 correctionVector{0.0f};
        Vector2 size{1.0f};
        Vector2 downLeftUV{0.0f};
        Vector2 topRightUV{1.0f};
        static void Describe(Fields<DamagePlane>& f);
    };

    const DamagePlane& Plane() const { return _damagePlane; }

    static void Describe(Fields<MappedDamageablePart>& f);

private:
    DamagePlane _damagePlane;
    // A UV position and an amount; nothing raises it in a fight.
    Event<Vector2, float> _onDamageEvent;
};

} // namespace Crashmoor
