#pragma once
// CarSoundPack: the engine loops of one car model, a data asset ("Sound/CarSoundPacks/Kafer"),
// named by the model's CarSettings. Clips are decoded when first played.
//
//   { "type": "CarSoundPack", "fields": { "_fullThrottle": { "asset": "Sound/Cars/Kafer/FullThrottle" }, ... } }
//
// A car whose settings name no pack uses the one at DEFAULT_PATH.

#include "audio/EngineSoundState.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/DataAsset.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;

class CarSoundPack : public DataAsset {
public:
    static constexpr const char* DEFAULT_PATH = "Sound/defaultCarSoundPack";

    // The clip of a state; null for Disabled (and for a clip the pack leaves out).
    std::shared_ptr<AudioClip> GetClip(EngineSoundState state) const;
    const std::shared_ptr<AudioClip>& Brakes() const { return _brakes; }
    // The pack at DEFAULT_PATH (null if the content lacks it).
    static std::shared_ptr<const CarSoundPack> Default();

    static void Describe(Fields<CarSoundPack>& f);

    std::shared_ptr<AudioClip> _fullThrottle;
    std::shared_ptr<AudioClip> _acceleration;
    std::shared_ptr<AudioClip> _brakes;
    std::shared_ptr<AudioClip> _backway;
};

} // namespace Crashmoor
