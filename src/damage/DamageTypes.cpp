#include "damage/DamageTypes.h"

#include "damage/AdditionalDamage.h"
#include "damage/DamageController.h"
#include "damage/DamagePartLink.h"
#include "damage/DamageablePart.h"
#include "damage/DestructionTimer.h"
#include "damage/HPModule.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterDamageTypes() {
    ComponentRegistry::Register<HPModule>("HPModule");
    ComponentRegistry::Register<DamageController>("DamageController");
    ComponentRegistry::Register<DamageablePart>("DamageablePart");
    ComponentRegistry::Register<MappedDamageablePart>("MappedDamageablePart");
    ComponentRegistry::Register<DamagePartLink>("DamagePartLink");
    ComponentRegistry::Register<DestructionTimer>("DestructionTimer");
    ComponentRegistry::Register<AdditionalDamage>("AdditionalDamage");
    ComponentRegistry::Register<AdditionalIncomeDamage>("AdditionalIncomeDamage");
}

} // namespace Crashmoor
