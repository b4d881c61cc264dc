#include "platform/render/ParticleSystem.h"

#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    CM_FIELD(f, _preset);
    CM_FIELD(f, _loop);
    CM_FIELD(f, _playOnAwake);
    CM_FIELD(f, _duration);
    CM_FIELD(f, _startColor);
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
