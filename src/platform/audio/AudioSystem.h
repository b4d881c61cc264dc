#pragma once
// AudioSystem: the world system that keeps the world's sources in step with the sound output.
//
// Sources and listeners join it on creation (it is made on demand, one per world). In the
// frame's systems phase (BeginFrame) every playing source moves on by the frame's real time,
// so a one-shot that has run out reads as stopped to that frame's hooks. After the late
// updates (Render) the gain and direction of each playing source are worked out from the
// listener's final pose and handed to the backend (Audio::Backend()). Nothing here allocates
// in a steady frame.

#include "platform/audio/IAudioBackend.h"
#include "platform/core/World.h"

#include <vector>

namespace Crashmoor {

class AudioSource;
class AudioListener;

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world) : _world(world) {}
    ~AudioSystem() override;

    void BeginFrame() override;
    void Render() override;

    // What a source sounds like from the current listener.
    VoiceParams ParamsFor(const AudioSource& source) const;
    int PlayingCount() const;
    const std::vector<AudioSource*>& Sources() const { return _sources; }
    AudioListener* Listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    World& _world;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
};

} // namespace Crashmoor
