/*
 * Finds the clips of a sound type by a path built from its enum name, and chooses the container
 * class that fits the type. The lookup happens in the constructors, so GetClip only hands out what
 * was found then.
 */
#include "audio/SoundContainers.h"

#include "audio/SoundRandom.h"
#include "common/GameConstants.h"
#include "platform/core/EnumNames.h"

#include <string>

namespace Crashmoor {

namespace {
// The name is the string in the EnumNames table, so editing an entry there changes which resource
// is loaded.
std::string PathOf(SoundType type) { return std::string(GameConstants::SOUND_FOLDER) + EnumName(type); }
} // namespace

SingleClipContainer::SingleClipContainer(SoundType type) : _clip(AudioClip::Load(PathOf(type))) {}

// The trailing slash makes the path a folder. _count is computed from _clips, so _clips must stay
// declared before it in the class.
MultipleClipContainer::MultipleClipContainer(SoundType type)
    : _clips(AudioClip::LoadAll(PathOf(type) + "/")), _count(static_cast<int>(_clips.size())) {}

std::shared_ptr<AudioClip> MultipleClipContainer::GetClip() {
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
