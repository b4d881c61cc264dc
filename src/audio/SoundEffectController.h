#pragma once
// SoundEffectController: a looping effect whose volume follows a value (the nitro burning).
//
// While a session runs and sound is on, the loop starts (at volume 0) once the value reaches
// the threshold, then its volume moves towards 1 while the value stays at or above it and
// towards 0 below it, by at most the frame time; it stops when it is silent and the value is
// below the threshold. Without a session or with sound off it stops.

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

    bool ClipIsPlaying() const { return _clipIsPlaying; }
    AudioSource* Source() const { return _audioSource.Get(); }

    void Update() override;

private:
    bool _sessionStarted = false;
    bool _soundEnabled = false;
    bool _clipIsPlaying = false;
    bool _isInitialized = false;
    float _minValueForActivation = 0.0f;
    Ref<AudioSource> _audioSource;
    std::function<float()> _getVolume;
    Subscription _onSessionStart, _onSessionEnd, _onSoundEnabled, _onSoundDisabled;
};

} // namespace Crashmoor
