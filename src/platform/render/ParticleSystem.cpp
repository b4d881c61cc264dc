#include "platform/render/ParticleSystem.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Add("_preset", &ParticleSystem::_preset)
        .Add("_loop", &ParticleSystem::_loop)
        .Add("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Add("_duration", &ParticleSystem::_duration)
        .Add("_startColor", &ParticleSystem::_startColor);
}

void ParticleSystem::Awake() {
    if (_playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    ++_playCount;
}

void ParticleSystem::Stop() { _playing = false; }

} // namespace Crashmoor
