#include "platform/render/ParticleLook.h"

namespace Crashmoor {
namespace {
// Far beyond any look worth drawing: a value past them is a slip of the keyboard.
constexpr double MOST_PARTICLES = 1000;  // at Play, or per second
constexpr double MOST_SECONDS = 60;      // a particle's lifetime
constexpr double MOST_SPEED = 200;       // m/s
constexpr double MOST_SIZE = 100;        // m
constexpr double MOST_PULL = 100;        // m/s² of gravity either way, or drag per second
} // namespace

void ParticleLookAsset::Describe(Fields<ParticleLookAsset>& f) {
    // Keyed like the ParticleSystem fields that override them.
    f.Add("_rate", &ParticleLook::rate).Range(0, MOST_PARTICLES);
    f.Add("_burst", &ParticleLook::burst).Range(0, MOST_PARTICLES);
    f.Add("_lifetime", &ParticleLook::lifetime).Range(ParticleLook::SHORTEST_LIFETIME, MOST_SECONDS);
    f.Add("_speed", &ParticleLook::speed).Range(0, MOST_SPEED);
    f.Add("_spread", &ParticleLook::spread).Range(0, 1);
    f.Add("_size", &ParticleLook::size).Range(0, MOST_SIZE);
    f.Add("_endSize", &ParticleLook::endSize).Range(0, MOST_SIZE);
    f.Add("_gravity", &ParticleLook::gravity).Range(-MOST_PULL, MOST_PULL);
    f.Add("_drag", &ParticleLook::drag).Range(0, MOST_PULL);
    f.Add("_endColor", &ParticleLook::endColor);
    f.Add("_additive", &ParticleLook::additive);
    f.Add("_stretch", &ParticleLook::stretch);
}

} // namespace Crashmoor
