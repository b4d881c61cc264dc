#pragma once
// MaterialsContainer: one car paint's body materials — the undamaged material and one
// damaged copy of it per damage stage, each carrying that stage's damage map. Every car with
// the same paint on the same model shares one container (the session's material cache,
// SessionMaterialsHost), so swapping a part to a damage stage only points its renderer at a
// material that already exists: nothing is built or allocated during a fight after the
// container is made. A wreck shows a darkened copy of the container (made once per
// container, see MaterialPicker::GetDarkenedContainer).
//
// Shared by std::shared_ptr between the cache, the cars' DamageControllers and their parts.

#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

struct DamageMapPack;

class MaterialsContainer {
public:
    // A container of `i_material` itself (not a copy) and one damaged copy per damage map,
    // named after it + "_damaged" + stage. No pack: no stages.
    MaterialsContainer(std::shared_ptr<Material> i_material, const DamageMapPack* i_damageMaps, std::string i_hashString);
    // A deep copy of `origin`: every material copied, the same stages, a new key.
    MaterialsContainer(const MaterialsContainer& origin, std::string i_hash);

    const std::shared_ptr<Material>& BasicMaterial() const { return _basicMaterial; }
    const std::vector<std::shared_ptr<Material>>& DamagedMaterials() const { return _damagedMaterials; }
    int StagesCount() const { return static_cast<int>(_damagedMaterials.size()); }
    const std::string& HashString() const { return _hashString; }

    // The material of a damage stage: below 0 the undamaged one, from StagesCount() - 1 up
    // the last damaged one, in between the damaged copy of that stage.
    const std::shared_ptr<Material>& GetMaterial(int stage) const;
    // Moves the main colour (and the detail colour where the material has one) of every
    // material halfway to opaque black.
    void DarkenMaterials();

    // Halfway from `c` to opaque black (0, 0, 0, 1).
    static Color Darkened(const Color& c);

private:
    std::shared_ptr<Material> _basicMaterial;
    std::vector<std::shared_ptr<Material>> _damagedMaterials;
    std::string _hashString;
};

// Number of damage stages of a container; 0 without one (a part without a container keeps
// whatever its renderer shows).
int DamageStageCount(const MaterialsContainer* container);

} // namespace Crashmoor
