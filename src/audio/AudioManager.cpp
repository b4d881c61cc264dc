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

void AudioManager::PlayEffect(SoundType soundType, const Vector3&) { PlayEffect(soundType); }

void AudioManager::PlayEffect(SoundType soundType) {
    Ref<AudioManager> manager = GetCurrent();
    const int index = static_cast<int>(soundType);
    if (manager && index >= 0 && index < 8) ++manager->_effectRequests[index];
}

} // namespace Crashmoor
