#pragma once
// AdvancedCarSoundController: the player's engine, heard flat (not placed) from two sources
// that cross-fade over one second when the loop changes, and a tyre screech (the pack's
// brakes loop) that fades in over a second while the player steers hard (past half lock) and
// out over half a second after.

#include "carsound/SimpleCarSoundController.h"

namespace Crashmoor {

class AdvancedCarSoundController : public SimpleCarSoundController {
public:
    static constexpr float STEER_SCREECH = 0.5f; // steering position past which the tyres screech

    AudioSource* SourceA() const { return _audioSource.Get(); }
    AudioSource* SourceB() const { return _audioSourceB.Get(); }
    AudioSource* SteeringSource() const { return _steeringSource.Get(); }
    bool SteerSoundEnabled() const { return _steerSoundEnabled; }

    void Update() override;

protected:
    void PrepareSources() override;
    void StartPlayClip(const std::shared_ptr<AudioClip>& clip) override;
    void StopSources() override;

private:
    bool _firstSourceTime = true;
    bool _steerSoundEnabled = false;
    Ref<AudioSource> _audioSourceB;
    Ref<AudioSource> _steeringSource;
};

} // namespace Crashmoor
