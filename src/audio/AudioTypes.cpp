/*
 * Tells the resource system which sound content the code relies on, then registers the asset and
 * component types under their names. The required paths come from the same functions and constants
 * the loaders use, so the two stay in step.
 */
#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"
#include "audio/CarSoundPack.h"
#include "audio/MusicTrackExtension.h"
#include "audio/SoundContainers.h"
#include "audio/SoundEffectController.h"
#include "platform/resources/Resources.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

void RegisterAudioTypes() {
    // Every sound the code names, by the paths its loaders build.
    const std::vector<std::string> clip{".ogg", ".wav"};
    // Walks the name table, not the enum itself: a new sound is required here only once it has an
    // entry in EnumNames.
    for (const auto& [type, name] : EnumNames<SoundType>::entries) {
        if (type == SoundType::Undefined) continue;
        // The same test decides in MakeSoundContainer between a folder and a single clip, so
        // CarHitLight needs a folder and CarExplosion one file.
        if (UsesMultipleClips(type)) Resources::RequireFolder(SoundPath(type), clip, "the variants of the sound " + std::string(name));
        else Resources::RequireFile(SoundPath(type), clip, "the sound " + std::string(name));
    }
    Resources::RequireFile(MusicTrackExtension::MENU_PATH, clip, "the menu's music");
    Resources::RequireFile(MusicTrackExtension::VICTORY_PATH, clip, "the music of a won league");
    Resources::RequireFolder(MusicTrackExtension::TRACKS_FOLDER, clip, "the music of the fights");
    Resources::RequireAsset<CarSoundPack>(CarSoundPack::DEFAULT_PATH, "the engine sounds of a car without its own");
    AssetRegistry::Register<CarSoundPack>("CarSoundPack");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    ComponentRegistry::Register<SoundEffectController>("SoundEffectController");
}

} // namespace Crashmoor
