#include "audio/AudioManager.h"

#include "platform/core/World.h"

namespace Crashmoor {

Ref<AudioManager> AudioManager::GetCurrent() {
    if (!s_current) {
        if (World* world = World::Current()) world->CreateObject("AudioManager")->AddComponent<AudioManager>();
    }
    return s_current;
}

void AudioManager::Awake() {
    if (!s_current) s_current = this;
}

void AudioManager::OnDestroy() {
    if (s_current.Get() == this) s_current.Reset();
}

void AudioManager::PlayMusic(MusicType music) {
    Ref<AudioManager> manager = GetCurrent();
    if (!manager || music == MusicType::NoMusic || music == manager->_playingMusicType) return;
    manager->_playingMusicType = music;
}

} // namespace Crashmoor
