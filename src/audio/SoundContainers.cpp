/*
 * Turns a SoundType into clips: its enum name gives the path, and MakeSoundContainer picks the
 * container that loads from there.
 */
#include "audio/SoundContainers.h"

#include "audio/SoundRandom.h"
#include "common/GameConstants.h"
#include "platform/core/EnumNames.h"

#include <string>

namespace Crashmoor {

// Renaming an entry in EnumNames also changes the file or folder looked up.
std::string SoundPath(SoundType type) { return std::string(GameConstants::SOUND_FOLDER) + std::string(EnumName(type)); }

SingleClipContainer::SingleClipContainer(SoundType type) : _clip(AudioClip::Load(SoundPath(type))) {}

MultipleClipContainer::MultipleClipContainer(SoundType type)
    : _clips(AudioClip::LoadAll(SoundPath(type) + "/")), _count(static_cast<int>(_clips.size())) {}

std::shared_ptr<AudioClip> MultipleClipContainer::GetClip() {
    // Must come before the draw: SoundRandom::Next(0) returns 0, which would index an empty
    // vector.
    if (_count == 0) return nullptr;
    return _clips[static_cast<size_t>(SoundRandom::Next(_count))];
}

bool UsesMultipleClips(SoundType type) {
    return type == SoundType::CarHitLight || type == SoundType::CarHitMedium || type == SoundType::CarHitHeavy;
}

std::unique_ptr<ISoundContainer> MakeSoundContainer(SoundType type) {
    if (UsesMultipleClips(type)) return std::make_unique<MultipleClipContainer>(type);
    return std::make_unique<SingleClipContainer>(type);
}

} // namespace Crashmoor
