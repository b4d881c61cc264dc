#pragma once
// MaterialPicker: builds a car model's body materials (a MaterialsContainer) and shares them
// through the session's material cache (SessionMaterialsHost), so every car with the same
// paint on the same model wears the very same materials.
//
// Two ways in:
//  - RegisterMaterial(paint, model) (static): the paint of a driver or a hangar entry, used by
//    ModelController::ApplyMaterialContainer. Key: the paint's saved text followed by the
//    model's material pack id, so the same paint and pack always give the same container
//    (and a cache that grows only with distinct paints, however many cars and fights).
//  - RegisterMaterial() on a picker component placed on a model that is shown without a
//    saved paint: the subclasses prepare a material (preset or random textures and colours)
//    and the base caches it under that material's id and the pack's.
// GetDarkenedContainer makes the wreck copy of a container once ("d" + its key) and hands
// out the same copy for every later wreck.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class CarMaterialsPack;
class Material;
class MaterialsContainer;
class ModelController;
class Texture2D;
struct CarVisualSettingsContainer;

class MaterialPicker : public Component {
public:
    virtual std::shared_ptr<MaterialsContainer> RegisterMaterial();

    static std::shared_ptr<MaterialsContainer> RegisterMaterial(const CarVisualSettingsContainer& i_settings,
                                                                ModelController* modelController);
    static std::shared_ptr<MaterialsContainer> GetDarkenedContainer(const std::shared_ptr<MaterialsContainer>& container);
    // The material a paint asks for, taken from `pack` (a copy, not yet cached).
    static std::shared_ptr<Material> PaintMaterial(const CarVisualSettingsContainer& settings, const CarMaterialsPack& pack);
    // The cache key of a paint on a pack.
    static std::string PaintKey(const CarVisualSettingsContainer& settings, const CarMaterialsPack& pack);

    static void Describe(Fields<MaterialPicker>& f);

protected:
    template <class C>
    static void DescribePicker(Fields<C>& f);
    // The model's material pack (the shared default when the model has none).
    std::shared_ptr<const CarMaterialsPack> Pack();

    Ref<ModelController> _modelController;
    std::shared_ptr<Material> _material;
};

// A model shown in fixed textures, with fixed or random colours.
class PresettedMaterialPicker : public MaterialPicker {
public:
    std::shared_ptr<MaterialsContainer> RegisterMaterial() override;
    static void Describe(Fields<PresettedMaterialPicker>& f);

private:
    std::string _baseMap;   // texture paths ("Textures/CarBase/pearl"); "" none
    std::string _detailMap; // "" none
    bool _randomizeMainColor = true;
    bool _randomizeDetailColor = false;
    Color _mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _detailedColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// A model shown in random textures, with fixed or random colours.
class RandomMaterialPicker : public MaterialPicker {
public:
    std::shared_ptr<MaterialsContainer> RegisterMaterial() override;
    static void Describe(Fields<RandomMaterialPicker>& f);

private:
    bool _randomizeMainColor = true;
    bool _randomizeDetailColor = false;
    bool _useDetailMap = false;
    Color _mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _detailedColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Crashmoor
