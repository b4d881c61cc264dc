#include "platform/render/RenderRegistration.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/VirtualCamera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void RegisterRenderTypes() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    AssetRegistry::Register<Material>("Material");
    Resources::RegisterFileKind(".png", [](const std::filesystem::path& file, const std::string& resourcePath, ContentErrors& errors) {
        std::string problem;
        if (!TextureLibrary::ReadPng(file.string(), &problem)) errors.push_back({resourcePath + ".png", "", problem});
    });
}

} // namespace Crashmoor
