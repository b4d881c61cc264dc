#include "platform/render/RenderRegistration.h"

#include "platform/render/ParticleSystem.h"
#include "platform/resources/ComponentRegistry.h"

namespace Crashmoor {

void RegisterRenderTypes() { ComponentRegistry::Register<ParticleSystem>("ParticleSystem"); }

} // namespace Crashmoor
