/*
 * Lists the pack's clip fields for the asset system and maps an engine state to one of them. The
 * member names match the keys in the asset's "fields" block, so a rename must reach the content
 * too.
 */
#include "audio/CarSoundPack.h"

#include "platform/audio/AudioClipField.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void CarSoundPack::Describe(Fields<CarSoundPack>& f) {
    CM_FIELD(f, _fullThrottle);
    CM_FIELD(f, _acceleration);
    CM_FIELD(f, _brakes);
    CM_FIELD(f, _backway);
}

std::shared_ptr<AudioClip> CarSoundPack::GetClip(EngineSoundState state) const {
    switch (state) {
    case EngineSoundState::Accelerating: return _acceleration;
    case EngineSoundState::FullThrottle: return _fullThrottle;
    case EngineSoundState::Braking: return _brakes;
    case EngineSoundState::Backway: return _backway;
    case EngineSoundState::Disabled: break;
    }
    // Disabled ends here; the car controller takes null as "no new loop".
    return nullptr;
}

std::shared_ptr<const CarSoundPack> CarSoundPack::Default() { return Resources::Load<CarSoundPack>(DEFAULT_PATH); }

} // namespace Crashmoor
