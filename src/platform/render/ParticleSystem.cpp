/*
 * Spawns, moves and retires an emitter's particles in one packed vector. Play only arms the
 * emitter: it sets flags and zeroes the clocks, and the next Simulate releases the burst. Simulate
 * first ages and moves what is out and then emits, so newborn particles show at the emitter with
 * age zero. Look is merged afresh at each call, so Emit and Simulate see the asset and its
 * overrides as they stand. OnEnable and OnDisable enter and leave the live list that the renderer
 * walks.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Transform.h"
#include "platform/render/LiveList.h"
#include "platform/resources/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {
// Awake takes the next value, so emitters get different random streams, and the same order of
// Awake calls gives the same ones again.
uint64_t g_emitterSeed = 0x5eedULL;
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    CM_FIELD(f, _look);
    CM_FIELD(f, _loop);
    CM_FIELD(f, _playOnAwake);
    CM_FIELD(f, _duration);
    CM_FIELD(f, _startColor);
    CM_FIELD(f, _maxParticles);
    CM_FIELD(f, _rate);
    CM_FIELD(f, _burst);
    CM_FIELD(f, _lifetime);
    CM_FIELD(f, _speed);
    CM_FIELD(f, _spread);
    CM_FIELD(f, _size);
    CM_FIELD(f, _endSize);
    CM_FIELD(f, _gravity);
    CM_FIELD(f, _drag);
    CM_FIELD(f, _endColor);
    CM_FIELD(f, _additive);
}

ParticleLook ParticleSystem::Look() const {
    // The copy is sliced down to the plain values, so the overrides below never touch the shared
    // asset.
    ParticleLook l = _look ? static_cast<const ParticleLook&>(*_look) : ParticleLook{};
    if (_rate) l.rate = *_rate;
    if (_burst) l.burst = *_burst;
    if (_lifetime) l.lifetime = *_lifetime;
    if (_speed) l.speed = *_speed;
    if (_spread) l.spread = *_spread;
    if (_size) l.size = *_size;
    if (_endSize) l.endSize = *_endSize;
    if (_gravity) l.gravity = *_gravity;
    if (_drag) l.drag = *_drag;
    if (_endColor) l.endColor = *_endColor;
    if (_additive) l.additive = *_additive;
    // A lifetime above zero is needed because the renderer divides a particle's age by it.
    l.lifetime = std::max(l.lifetime, static_cast<float>(ParticleLook::SHORTEST_LIFETIME));
    return l;
}

void ParticleSystem::Awake() {
    _random = Pcg32(g_emitterSeed++, 0x9a11ULL);
    if (_playOnAwake) Play();
}

// Particles already out are kept. A one-shot that has run its duration still counts as playing
// until Stop; _emitting tells the two apart.
void ParticleSystem::Play() {
    ReserveParticles();
    _playing = true;
    ++_playCount;
    _emitting = true;
    _burstPending = true;
    _emitClock = 0.0f;
    _emitCarry = 0.0f;
}

// Room for every particle the system may hold, made once when it first plays or emits, so
// that no later frame grows it.
void ParticleSystem::ReserveParticles() {
    const size_t most = static_cast<size_t>(std::max(_maxParticles, 1));
    if (_particles.capacity() < most) _particles.reserve(most);
}

void ParticleSystem::Stop() {
    _playing = false;
    _emitting = false;
    _burstPending = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const ParticleLook look = Look();
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rot = t.Rotation();
    ReserveParticles();
    // Particles beyond the room are dropped, not queued: with 250 out of 256 alive, a burst of 30
    // yields 6.
    const int room = std::max(_maxParticles, 1) - static_cast<int>(_particles.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // A direction in a cone about +z: spread 1 reaches every direction.
        const float cosMax = 1.0f - 2.0f * std::clamp(look.spread, 0.0f, 1.0f);
        // An even z spreads directions evenly over the cap of the sphere: spread 0.5 gives cosMax
        // 0, the half sphere ahead, and spread 0 leaves z at 1, a straight line.
        const float z = cosMax + (1.0f - cosMax) * _random.NextFloatInclusive();
        const float phi = 6.2831853f * _random.NextFloatInclusive();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vector3 dir = rot * Vector3(r * std::cos(phi), r * std::sin(phi), z);
        Particle p;
        p.position = origin;
        p.velocity = dir * look.speed * (0.6f + 0.8f * _random.NextFloatInclusive());
        p.lifetime = look.lifetime * (0.7f + 0.6f * _random.NextFloatInclusive());
        p.sizeScale = 0.7f + 0.6f * _random.NextFloatInclusive();
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    const ParticleLook look = Look();
    if (_emitting) ReserveParticles();
    // Age and move what is out, dropping the dead.
    const float dragFactor = std::max(0.0f, 1.0f - look.drag * seconds);
    size_t alive = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= look.gravity * seconds;
        p.velocity *= dragFactor;
        p.position += p.velocity * seconds;
        // The write index never passes the read index, so survivors close the gaps in place and
        // keep their order.
        _particles[alive++] = p;
    }
    _particles.resize(alive);
    if (!_emitting) return;
    if (_burstPending) {
        _burstPending = false;
        Emit(look.burst);
    }
    // The fraction is carried over: a rate of 14 at 60 frames a second adds 0.233 a frame, so the
    // fifth frame emits one and keeps 0.167.
    _emitCarry += look.rate * seconds;
    const int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
    _emitClock += seconds;
    if (!_loop && _emitClock >= _duration) _emitting = false;
}

// Also removed here, so the list keeps no pointer to an emitter destroyed without OnDisable.
ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::Remove(this); }
void ParticleSystem::OnEnable() { LiveList<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { LiveList<ParticleSystem>::Remove(this); }

} // namespace Crashmoor
