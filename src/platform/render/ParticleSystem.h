#pragma once
// ParticleSystem: an emitter of particles (sparks, smoke, flames, flashes) on a scene object.
//
// The scene side holds only what the game sets: whether it plays, its start colour and its
// authored look (a named preset, looping or a one-shot burst). Drawing belongs to the
// renderer; headless, nothing is drawn and the emitter's state is all there is. Play restarts
// a one-shot burst from its beginning; a looping emitter plays until Stop.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;

class ParticleSystem : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // How often Play was called (an effect reused for many hits counts each one).
    int PlayCount() const { return _playCount; }

    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    const std::string& Preset() const { return _preset; }
    bool Looping() const { return _loop; }
    // Seconds a one-shot burst lasts.
    float Duration() const { return _duration; }

    void Awake() override;

    static void Describe(Fields<ParticleSystem>& f);

private:
    std::string _preset = "sparks";
    bool _loop = false;
    bool _playOnAwake = false;
    float _duration = 1.0f;
    Color _startColor{1.0f, 1.0f, 1.0f, 1.0f};

    bool _playing = false;
    int _playCount = 0;
};

} // namespace Crashmoor
