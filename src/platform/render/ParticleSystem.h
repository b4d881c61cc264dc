#pragma once
// ParticleSystem: an emitter of particles (sparks, smoke, flames, flashes) on a scene object.
//
// The scene side holds what the game sets: whether it plays, its start colour and its
// authored look (a ParticleLook asset, looping or a one-shot burst). Headless, nothing is
// simulated or drawn and the emitter's state is all there is. Play restarts a one-shot
// burst from its beginning; a looping emitter plays until Stop.
//
// Drawing: while a renderer draws the world it calls Simulate once a frame with the game's
// frame time (so particles freeze with the game). Particles live in world space (a moving
// car leaves its smoke behind), start at the emitter, fly along its forward axis (+z)
// within a cone (`spread` 0 a line, 1 every direction), slow by `drag`, fall by `gravity`
// (m/s², negative rises), and fade from the start colour to `endColor` while growing from
// `size` to `endSize` metres over `lifetime` seconds. A one-shot emits `burst` particles
// at Play and `rate` per second over its Duration; a looping one `rate` per second until
// Stop. Stop ends emission; particles already out live on. The look asset gives every
// value, `_look: { "asset": "Folder/Name" }` (without one, ParticleLook's plain defaults);
// an authored field of the emitter (`_rate`, `_burst`, ...) overrides its look's value.
// Particle randomness has its own generator, so drawing never changes the game's random
// numbers.

#include "platform/app/Pcg32.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleLook.h"

#include <memory>
#include <optional>
#include <vector>

namespace Crashmoor {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
    };

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // How often Play was called (an effect reused for many hits counts each one).
    int PlayCount() const { return _playCount; }

    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    // The authored look (null: ParticleLook's defaults).
    const std::shared_ptr<const ParticleLookAsset>& LookAsset() const { return _look; }
    bool Looping() const { return _loop; }
    // Seconds a one-shot burst lasts.
    float Duration() const { return _duration; }

    // The look asset's values with the authored overrides applied.
    ParticleLook Look() const;

    // Advances the particles by `seconds` (renderers call it once per drawn frame).
    void Simulate(float seconds);
    const std::vector<Particle>& Particles() const { return _particles; }
    // Emission over: a one-shot past its duration or a stopped emitter.
    bool Emitting() const { return _emitting; }

    ~ParticleSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<ParticleSystem>& f);

private:
    void Emit(int count);
    void ReserveParticles();

    std::shared_ptr<const ParticleLookAsset> _look;
    bool _loop = false;
    bool _playOnAwake = false;
    float _duration = 1.0f;
    Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};
    int _maxParticles = 256;
    std::optional<float> _rate, _lifetime, _speed, _spread, _size, _endSize, _gravity, _drag;
    std::optional<int> _burst;
    std::optional<Color> _endColor;
    std::optional<bool> _additive;

    bool _playing = false;
    int _playCount = 0;

    // Simulation (only while a renderer draws).
    bool _emitting = false;
    bool _burstPending = false;
    float _emitClock = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<Particle> _particles;
    Pcg32 _random;
};

} // namespace Crashmoor
