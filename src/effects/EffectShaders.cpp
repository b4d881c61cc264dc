/*
 * Hands out GLSL ES 3.0 fragment programs by exact, case-sensitive name. Both scale the horizontal
 * offset by the source's aspect ratio, so distances are in screen heights and the shapes stay
 * round.
 */
#include "effects/EffectShaders.h"

namespace Crashmoor {
namespace {

const char* const RADIAL_BLUR = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform float _Intensity;
uniform float _FadeRadius;
uniform float _SampleDistance;
out vec4 fragColor;
void main() {
    vec2 size = vec2(textureSize(uSource, 0));
    vec2 toCentre = vec2(0.5) - vUv;
    // Distance from the centre in screen heights, so the clear middle is round on any screen.
    float d = length(toCentre * vec2(size.x / size.y, 1.0));
    float clearRadius = max(0.0, 0.5 - _FadeRadius);
    float w = clamp((d - clearRadius) / 0.35, 0.0, 1.0) * clamp(_Intensity, 0.0, 1.0);
    vec3 c = texture(uSource, vUv).rgb;
    if (w <= 0.001) { fragColor = vec4(c, 1.0); return; }
    vec2 stepUv = toCentre * _SampleDistance * w / 9.0;
    vec3 sum = c;
    for (int i = 1; i < 10; ++i) sum += texture(uSource, vUv + stepUv * float(i)).rgb;
    fragColor = vec4(sum / 10.0, 1.0);
}
)";

const char* const VIGNETTE = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform float _Strength;
uniform float _Radius;
out vec4 fragColor;
void main() {
    vec2 size = vec2(textureSize(uSource, 0));
    float d = length((vUv - vec2(0.5)) * vec2(size.x / size.y, 1.0));
    float k = 1.0 - _Strength * smoothstep(_Radius, _Radius + 0.45, d);
    fragColor = vec4(texture(uSource, vUv).rgb * k, 1.0);
}
)";

} // namespace

std::string EffectShaders::Fragment(std::string_view name) {
    if (name == "radial_blur") return RADIAL_BLUR;
    if (name == "vignette") return VIGNETTE;
    return {};
}

} // namespace Crashmoor
