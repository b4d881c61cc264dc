#pragma once
// RadialBlurScript: the camera-held blur, for a camera that wants its own blur rather than
// the nitro's (a replay camera, a menu fly-by). While the session runs, each frame pulls its
// fade radius towards `_maxFadeRadius` and then towards 0.9, and its intensity towards 1 and
// then towards 0.1, each by at most the frame time: between two targets the pulls cancel, so
// an opened radius (Restart() sets 1) closes to 0.9 and rests, and the intensity rests where
// it is. Without a camera on its object it draws nothing.

#include "platform/core/Component.h"
#include "session/GameManager.h"
#include "session/ISessionObject.h"

#include <memory>

namespace Crashmoor {

template <class T>
class Fields;
class FullScreenPass;

class RadialBlurScript : public Component, public ISessionObject {
public:
    float Intensity() const { return _intensity; }
    float FadeRadius() const { return _fadeRadius; }
    void Restart() { _fadeRadius = 1.0f; }
    // One frame of the settle rule with frame time dt.
    void Step(float dt);

    void OnSessionStart() override { _sessionStarted = true; }
    void OnSessionEnd() override { _sessionStarted = false; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(Fields<RadialBlurScript>& f);

private:
    float _intensity = 1.0f;
    float _maxFadeRadius = 0.38f;
    float _maxSampleDistance = 0.25f;
    int _blurDownSample = 40;
    bool _sessionStarted = false;
    float _fadeRadius = 1.0f;
    std::shared_ptr<FullScreenPass> _mat;
    bool _attached = false;
    SessionSubscription _subscription;
};

} // namespace Crashmoor
