#pragma once
// ExamplePassFeature: a generic full-screen material pass — any effect program of
// EffectShaders (`_shader`) with authored float parameters, run after the scene and before
// the UI. The fight's HUD uses it for a light vignette that keeps the corner widgets
// readable over a bright arena.

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class FullScreenPass;

class ExamplePassFeature : public Component {
public:
    struct FloatParameter {
        std::string Name;
        float Value = 0.0f;
        static void Describe(Fields<FloatParameter>& f);
    };

    const std::shared_ptr<FullScreenPass>& Pass() const { return _pass; }
    bool InChain() const { return _attached; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(Fields<ExamplePassFeature>& f);

private:
    std::string _shader = "vignette";
    std::vector<FloatParameter> _parameters;
    std::shared_ptr<FullScreenPass> _pass;
    bool _attached = false;
};

} // namespace Crashmoor
