/*
 * Binds the type names written in content to C++ classes: components in one registry, data assets
 * in another, and textures through their library's own file kind.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

// Content refers to the strings, so a class can be renamed freely while its string has to stay.
void RegisterRenderTypes() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    AssetRegistry::Register<Material>("Material");
    // The asset class is registered, since the plain ParticleLook struct is no DataAsset.
    AssetRegistry::Register<ParticleLookAsset>("ParticleLook");
    TextureLibrary::RegisterFileKind();
}

} // namespace Crashmoor
