/*
 * Keeps two engine sources that take turns: StartPlayClip puts a new loop into the source whose
 * turn it is, and Update then shifts both volumes a little each frame. _firstSourceTime marks the
 * source to use next, so the other one is the newer, and both methods must read it that way. The
 * base class decides when loops start and stop, while the screech follows the steering.
 */
#include "carsound/AdvancedCarSoundController.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "vehicle/CarController.h"

#include <cmath>

namespace Crashmoor {

void AdvancedCarSoundController::PrepareSources() {
    _audioSource = CreateSource();
    _audioSourceB = CreateSource();
    _steeringSource = CreateSource();
    if (SoundPack()) _steeringSource->SetClip(SoundPack()->Brakes());
}

void AdvancedCarSoundController::StartPlayClip(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* next = (_firstSourceTime ? _audioSource : _audioSourceB).Get();
    if (!clip) {
        // Idling: the older source gives way, the newer one goes on.
        if (next) next->Stop();
        return;
    }
    if (next) {
        // This source may still be fading out its previous loop. It is cut off and restarted
        // silent, and Update raises it.
        next->SetClip(clip);
        next->SetVolume(0.0f);
        next->Play();
    }
    _firstSourceTime = !_firstSourceTime;
}

void AdvancedCarSoundController::StopSources() {
    for (const Ref<AudioSource>& s : {_audioSource, _audioSourceB, _steeringSource})
        if (AudioSource* source = s.Get()) source->Stop();
}

void AdvancedCarSoundController::Update() {
    // The base goes first because it may start or stop sources in this same frame.
    SimpleCarSoundController::Update();
    if (!PlaySounds()) return;
    const float dt = Time::DeltaTime();
    // The source started last fades in, the other one fades out and stops: a one-second
    // cross-fade at every change of loop.
    AudioSource* recent = (_firstSourceTime ? _audioSourceB : _audioSource).Get();
    AudioSource* older = (_firstSourceTime ? _audioSource : _audioSourceB).Get();
    if (recent && recent->IsPlaying()) recent->SetVolume(MoveTowards(recent->Volume(), 1.0f, dt));
    if (older && older->IsPlaying()) {
        older->SetVolume(MoveTowards(older->Volume(), 0.0f, dt));
        if (older->Volume() <= 0.0f) older->Stop();
    }
    CarController* car = Car();
    AudioSource* screech = _steeringSource.Get();
    if (!screech) return;
    // Left and right count alike: -0.7 screeches, exactly 0.5 does not. A lost car counts as not
    // steering.
    _steerSoundEnabled = car && std::abs(car->SteerProgress()) > STEER_SCREECH;
    if (_steerSoundEnabled) {
        screech->SetVolume(MoveTowards(screech->Volume(), 1.0f, dt));
        if (!screech->IsPlaying()) screech->Play();
    } else if (screech->IsPlaying()) {
        screech->SetVolume(MoveTowards(screech->Volume(), 0.0f, 2.0f * dt));
        if (screech->Volume() <= 0.0f) screech->Stop();
    }
}

} // namespace Crashmoor
