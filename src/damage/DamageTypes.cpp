/*
 * Ties each damage component type to the text name by which car models refer to it, and hooks the
 * health module into the fitting of car models.
 */
#include "damage/DamageTypes.h"

#include "damage/AdditionalDamage.h"
#include "damage/DamageablePart.h"
#include "damage/DamageController.h"
#include "damage/DamagePartLink.h"
#include "damage/DestructionTimer.h"
#include "damage/HPModule.h"
#include "damage/MaterialPicker.h"
#include "damage/ModelController.h"
#include "damage/MotorDamageEffect.h"
#include "damage/VisualDamageCalculator.h"
#include "platform/resources/ComponentRegistry.h"
#include "vehicle/CarController.h"

namespace Crashmoor {

void RegisterDamageTypes() {
    // The strings are what models name, so changing one here breaks the models that use it, even
    // if the class keeps its name.
    ComponentRegistry::Register<ModelController>("ModelController");
    ComponentRegistry::Register<HPModule>("HPModule");
    // Every car's model gets its health pool.
    CarController::AddModelFitter(&HPModule::FitTo);
    ComponentRegistry::Register<DamageController>("DamageController");
    ComponentRegistry::Register<DamageablePart>("DamageablePart");
    // Needs its own entry beside DamageablePart, because its Describe adds the damage plane to the
    // shared fields.
    ComponentRegistry::Register<MappedDamageablePart>("MappedDamageablePart");
    ComponentRegistry::Register<DamagePartLink>("DamagePartLink");
    ComponentRegistry::Register<DestructionTimer>("DestructionTimer");
    ComponentRegistry::Register<AdditionalDamage>("AdditionalDamage");
    ComponentRegistry::Register<AdditionalIncomeDamage>("AdditionalIncomeDamage");
    ComponentRegistry::Register<MotorDamageEffect>("MotorDamageEffect");
    ComponentRegistry::Register<VisualDamageCalculator>("VisualDamageCalculator");
    ComponentRegistry::Register<MaterialPicker>("MaterialPicker");
    ComponentRegistry::Register<PresettedMaterialPicker>("PresettedMaterialPicker");
    ComponentRegistry::Register<RandomMaterialPicker>("RandomMaterialPicker");
}

} // namespace Crashmoor
