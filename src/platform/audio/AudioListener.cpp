/*
 * Joins the world's audio system on enabling, creating it if needed, and leaves it on disabling.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Crashmoor {

void AudioListener::OnEnable() { GetWorld().GetOrCreateSystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
    if (auto* system = GetWorld().GetSystem<AudioSystem>()) system->RemoveListener(*this);
}

} // namespace Crashmoor
