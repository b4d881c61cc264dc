/*
 * Plays effects and music through one current manager, made on demand by the static play calls.
 * Effects with a position go to a pool of sources, effects without one share a single flat source,
 * and music has its own player that Update restarts whenever a track ends. The static sound switch
 * gates these paths, and turning it off through the manager also stops what is playing. Clips for
 * effects come from containers cached per sound type, which PreloadFightSounds can fill ahead of a
 * fight.
 */
#include "audio/AudioManager.h"

#include "audio/MusicTrackExtension.h"
#include "audio/SoundContainers.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <map>

namespace Crashmoor {

namespace {
// The containers of every SoundType used so far: filled lazily, kept for the process.
std::map<SoundType, std::unique_ptr<ISoundContainer>>& Sounds() {
    static std::map<SoundType, std::unique_ptr<ISoundContainer>> sounds;
    return sounds;
}

// Empty when there is no world, no audio system or no listener in it.
std::optional<Vector3> ListenerPosition() {
    World* world = World::Current();
    AudioSystem* system = world ? world->GetSystem<AudioSystem>() : nullptr;
    AudioListener* listener = system ? system->Listener() : nullptr;
    if (!listener) return std::nullopt;
    return listener->GetTransform().Position();
}
} // namespace

Ref<AudioManager> AudioManager::GetCurrent() {
    if (!s_current) {
        if (World* world = World::Current()) world->CreateObject("AudioManager")->AddComponent<AudioManager>();
    }
    // Set by the new component's Awake, not here; still null when there is no current world.
    return s_current;
}

void AudioManager::Awake() {
    // A second manager removes its whole object and returns before Prepare, so it adds no sources
    // and the first one stays current.
    if (s_current && s_current.Get() != this) {
        GetWorld().Destroy(&GetGameObject());
        return;
    }
    s_current = this;
    Prepare();
}

void AudioManager::Prepare() {
    if (_isPrepared) return;
    _isPrepared = true;
    _sourcesPool = AudioSourcesPool(GetGameObject(), MAX_SOURCES_COUNT);
    AudioSource* music = GetGameObject().AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
    // Looping stays off so that the end of a track shows as "not playing", which is what Update
    // waits for to choose the next clip.
    music->SetLoop(false);
    music->SetSpatialBlend(0.0f);
    _musicPlayer = music;
}

// The source is made on the first flat effect, and made again if the old one is gone.
AudioSource* AudioManager::FlatSource() {
    if (!_innerAudioSource) {
        AudioSource* source = GetGameObject().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        source->SetSpatialBlend(0.0f);
        _innerAudioSource = source;
    }
    return _innerAudioSource.Get();
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here and must not clear the real manager.
    if (s_current.Get() == this) s_current.Reset();
}

void AudioManager::CountRequest(SoundType type) {
    // The mask keeps the index within 0 to 7: type 3 counts in slot 3, while a value of 9 would
    // count in slot 1. Callers count before testing the sound switch, so muted requests are
    // included.
    if (s_current) ++s_current->_effectRequests[static_cast<int>(type) & 7];
}

// Tries the sources in order and falls back to the origin. The locator is asked only when no
// player hook is set; a hook that returns nothing leads straight to the camera hook or, without
// one, the listener.
Vector3 AudioManager::PlayerPosition() {
    if (s_playerPositionHook) {
        if (auto p = s_playerPositionHook()) return *p;
    } else if (s_playerLocator) {
        if (auto p = s_playerLocator()) return *p;
    }
    if (auto p = s_cameraPositionHook ? s_cameraPositionHook() : ListenerPosition()) return *p;
    return Vector3{0.0f};
}

void AudioManager::PlayEffect(SoundType soundType, const Vector3& pos) {
    CountRequest(soundType);
    if (!s_soundEnabled) return;
    const Vector3 player = PlayerPosition();
    // Only its squared length is compared with the squared range, which needs no root: an offset
    // of (3, 0, 4) gives 25. A sound exactly at the range still plays.
    const Vector3 offset = player - pos;
    // The range is counted from the player's car; the crash's level from the listener (CrashRolloff).
    if (glm::dot(offset, offset) > MAX_EFFECT_RANGE * MAX_EFFECT_RANGE) return;
    const std::optional<Vector3> listener = ListenerPosition();
    // Distance from the listener to the player's car, taken as 0 when there is no listener.
    const float behind = listener ? glm::length(*listener - player) : 0.0f;
    if (Ref<AudioManager> manager = GetCurrent()) manager->_sourcesPool.TryPlaySound(soundType, pos, Time::Now(), behind);
}

void AudioManager::PlayEffect(SoundType soundType) {
    CountRequest(soundType);
    if (!s_soundEnabled) return;
    Ref<AudioManager> manager = GetCurrent();
    if (!manager) return;
    // One source serves every flat effect, so a new one replaces the clip of the one before.
    AudioSource* source = manager->FlatSource();
    source->SetClip(GetAudioClip(soundType));
    source->Play();
}

std::shared_ptr<AudioClip> AudioManager::GetAudioClip(SoundType type) {
    auto& sounds = Sounds();
    auto it = sounds.find(type);
    if (it == sounds.end()) it = sounds.emplace(type, MakeSoundContainer(type)).first;
    return it->second->GetClip();
}

void AudioManager::PreloadFightSounds() {
    // Decoding ahead is asked for only when the backend really plays samples.
    const bool decode = Audio::Backend().PlaysSamples();
    for (SoundType type : {SoundType::CarExplosion, SoundType::TiresScreech, SoundType::CarHitLight, SoundType::CarHitMedium,
                           SoundType::CarHitHeavy, SoundType::NitroEffect, SoundType::NitroActivated}) {
        // Fills the same map GetAudioClip reads, so the first hit in a fight finds its container
        // ready.
        auto& sounds = Sounds();
        auto it = sounds.find(type);
        if (it == sounds.end()) it = sounds.emplace(type, MakeSoundContainer(type)).first;
        it->second->Preload(decode);
    }
    MusicTrackExtension::Preload(MusicType::GameTrack, decode);
    MusicTrackExtension::Preload(MusicType::Victory, decode);
}

void AudioManager::PlayMusic(MusicType music) {
    if (!s_soundEnabled) return;
    Ref<AudioManager> manager = GetCurrent();
    // Asking for the music already chosen leaves it running instead of starting it over. NoMusic
    // is ignored here and does not stop the player.
    if (!manager || music == MusicType::NoMusic || music == manager->_playingMusicType) return;
    manager->_playingMusicType = music;
    manager->_musicPlayerActivated = true;
    if (AudioSource* player = manager->_musicPlayer.Get()) {
        player->SetClip(MusicTrackExtension::GetClip(music));
        player->Play();
    }
}

void AudioManager::Update() {
    AudioSource* player = _musicPlayer.Get();
    // The sound switch is tested because StopAllSounds also leaves the player not playing, and
    // that must not be taken for the end of a track.
    if (!s_soundEnabled || !_musicPlayerActivated || !player || player->IsPlaying() || _playingMusicType == MusicType::NoMusic)
        return;
    // The track ended: menu and victory music repeat, a fight moves on to a random track.
    player->SetClip(MusicTrackExtension::GetClip(_playingMusicType));
    player->Play();
}

void AudioManager::StopAllSounds() {
    // Reads the reference directly, since FlatSource() would create a source just to stop it.
    if (AudioSource* flat = _innerAudioSource.Get()) flat->Stop();
    _sourcesPool.StopAll();
    if (AudioSource* player = _musicPlayer.Get()) player->Stop();
}

void AudioManager::SetSoundActivity(bool x) {
    if (s_soundEnabled == x) return;
    s_soundEnabled = x;
    if (!x) {
        StopAllSounds();
    } else if (_musicPlayerActivated) {
        // Music starts again with the clip the player still holds; stopped effects do not come
        // back.
        if (AudioSource* player = _musicPlayer.Get()) player->Play();
    }
}

void AudioManager::SwitchSound() {
    // Worked out first, because SetSoundActivity changes the flag it is derived from. Without a
    // manager only the flag changes, and none is created for it. Listeners are told last, when the
    // new state already holds.
    const bool next = !s_soundEnabled;
    if (s_current) {
        s_current->SetSoundActivity(next);
    } else {
        s_soundEnabled = next;
    }
    if (next) {
        OnSoundEnabledEvent.Invoke();
    } else {
        OnSoundDisabledEvent.Invoke();
    }
}

void AudioManager::TEST_Reset() {
    s_soundEnabled = true;
    Sounds().clear();
    MusicTrackExtension::TEST_Forget();
    s_playerPositionHook = nullptr;
    s_cameraPositionHook = nullptr;
}

} // namespace Crashmoor
