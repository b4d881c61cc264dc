#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"
#include "audio/CarSoundPack.h"
#include "audio/SoundEffectController.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

void RegisterAudioTypes() {
    AssetRegistry::Register<CarSoundPack>("CarSoundPack");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    ComponentRegistry::Register<SoundEffectController>("SoundEffectController");
}

} // namespace Crashmoor
