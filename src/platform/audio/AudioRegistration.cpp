/*
 * Makes the audio components nameable in content and ties one file check to both sound extensions.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void RegisterAudioPlatformTypes() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    // A file that fails to read is reported under its resource path plus extension, so "Sound/A"
    // and ".ogg" give "Sound/A.ogg".
    auto check = [](const std::filesystem::path& file, const std::string& resourcePath, ContentErrors& errors) {
        const AudioFileInfo info = ReadAudioFileInfo(file);
        if (!info.ok) errors.push_back({resourcePath + file.extension().string(), "", info.problem});
    };
    Resources::RegisterFileKind(".ogg", check);
    Resources::RegisterFileKind(".wav", check);
}

} // namespace Crashmoor
