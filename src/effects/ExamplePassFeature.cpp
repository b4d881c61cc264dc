/*
 * Builds one full-screen pass from a named effect program in Awake, offers it to ScreenEffectsHost
 * each frame and withdraws it on destruction. The host calls share _attached, which this class
 * never writes itself.
 */
#include "effects/ExamplePassFeature.h"

#include "effects/EffectShaders.h"
#include "effects/ScreenEffectsHost.h"
#include "platform/core/Log.h"
#include "platform/render/FullScreenPass.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void ExamplePassFeature::FloatParameter::Describe(Fields<FloatParameter>& f) {
    CM_FIELD(f, Name);
    CM_FIELD(f, Value);
}

void ExamplePassFeature::Describe(Fields<ExamplePassFeature>& f) {
    CM_FIELD(f, _shader).Valid([](const std::string& name) {
        // The returned text is the complaint; an empty string means the name has a program.
        return EffectShaders::Fragment(name).empty() ? "no screen effect shader named \"" + Log::Printable(name) + "\"" : std::string();
    });
    CM_FIELD(f, _parameters);
}

void ExamplePassFeature::Awake() {
    std::string source = EffectShaders::Fragment(_shader);
    if (source.empty()) {
        Log::Warning("no screen effect named \"" + _shader + "\": the pass is left out");
        // _pass stays null from here on, and no parameters are applied.
        return;
    }
    _pass = std::make_shared<FullScreenPass>(_shader, std::move(source));
    // Parameters are handed over only here, so later changes to _parameters would not reach the
    // pass.
    for (const FloatParameter& p : _parameters) _pass->SetFloat(p.Name, p.Value);
}

void ExamplePassFeature::LateUpdate() { ScreenEffectsHost::Attach(GetWorld(), _pass, _attached); }

void ExamplePassFeature::OnDestroy() { ScreenEffectsHost::Detach(GetWorld(), _pass, _attached); }

} // namespace Crashmoor
