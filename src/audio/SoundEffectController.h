#pragma once
// SoundEffectController: a looping effect whose volume follows a value (the nitro burning).
//
// While its owner says it runs (SetRunning: the nitro booster, while a fight runs) and sound
// is on, the loop starts (at volume 0) once the value reaches the threshold, then its volume
// moves towards 1 while the value stays at or above it and towards 0 below it, by at most the
// frame time; it stops when it is silent and the value is below the threshold. While not
// running (the start) or with sound off it stops.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace Crashmoor {

class SoundEffectController : public Component {
public:
    void Initialize(std::function<float()> getVolume, float i_spatial, std::shared_ptr<AudioClip> clip,
                    float i_minValueForActivation);
    // Stops the loop now (it starts again when the value calls for it).
    void Stop();
    void SetRunning(bool running) { _running = running; }

    bool ClipIsPlaying() const { return _clipIsPlaying; }
    AudioSource* Source() const { return _audioSource.Get(); }

    void Update() override;

private:
    bool _running = false;
    bool _soundEnabled = false;
    bool _clipIsPlaying = false;
    bool _isInitialized = false;
    float _minValueForActivation = 0.0f;
    Ref<AudioSource> _audioSource;
    std::function<float()> _getVolume;
    Subscription _onSoundEnabled, _onSoundDisabled;
};

} // namespace Crashmoor
