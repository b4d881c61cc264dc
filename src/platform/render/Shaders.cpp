/*
 * Holds the GLSL text for the shadow pass, lit meshes, sky, coloured triangles and full-screen
 * copies. Each vertex source hands its outputs to a fragment source by matching names, so a
 * renamed varying has to change on both sides. The mesh pass samples a depth map that must have
 * been drawn with the same uLightViewProj, so the shadow pass comes first.
 */
#include "platform/render/Shaders.h"

namespace Crashmoor::Shaders {

// The four instance attributes are the columns of the world matrix. vShadow stays in the light's
// clip space and is divided by w per fragment.
const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec4 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vTint = aTint;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Shadow() maps light clip space from [-1, 1] to [0, 1] and counts points outside the map as lit.
// Its bias grows from 0.0008 facing the sun to 0.0023 at grazing angles, which keeps surfaces from
// shadowing themselves. uSunDirection points away from the sun, hence the minus. A damage red of 1
// darkens the base fully, 0 leaves it alone. uLit 0 shows the base colour without lighting. Fog is
// squared, so halfway between the two uFog distances it mixes in 0.25; the 0.001 floor avoids
// dividing by zero when they are equal.
const char* const MESH_FRAGMENT = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec4 vShadow;
uniform sampler2D uMainMap;
uniform sampler2D uDetailMap;
uniform sampler2D uDamageMap;
uniform sampler2DShadow uShadowMap;
uniform vec4 uMainColor;
uniform vec4 uDetailColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uGlossiness;
uniform float uEmission;
uniform float uShadowStrength;
uniform float uLit;
uniform vec2 uShadowTexel;
out vec4 fragColor;

float Shadow(vec3 n, vec3 l) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    float bias = 0.0008 + 0.0015 * (1.0 - max(dot(n, l), 0.0));
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.6) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.6, -0.6) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.6, 0.6) * uShadowTexel, p.z - bias));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.6) * uShadowTexel, p.z - bias));
    return s * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = texture(uMainMap, vUv) * uMainColor * vTint;
    vec4 detail = texture(uDetailMap, vUv);
    base.rgb = mix(base.rgb, uDetailColor.rgb * detail.rgb, detail.a * uDetailColor.a);
    float damage = texture(uDamageMap, vUv).r;
    base.rgb *= mix(vec3(1.0), vec3(0.16, 0.13, 0.11), damage);
    vec3 l = -uSunDirection;
    float ndl = max(dot(n, l), 0.0);
    float shadow = mix(1.0, Shadow(n, l), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGlossiness)) * uGlossiness * ndl * shadow;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    vec3 lit = base.rgb * (ambient + uSunColor * ndl * shadow) + uSunColor * specular + rim * uAmbientSky;
    vec3 color = mix(base.rgb, lit, uLit) + base.rgb * uEmission;
    float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color, base.a);
}
)";

// Must place vertices exactly as MESH_VERTEX computes vShadow, or the depths compared there no
// longer belong to the same surface.
const char* const SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Writes no colour: depth comes from gl_Position, but an ES program still needs a fragment stage
// to link.
const char* const SHADOW_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the screen. With z equal to w the depth is 1.0, the far plane, so a depth test
// against a buffer cleared to 1 must accept equal values.
const char* const SKY_VERTEX = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 color = h > 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// There is no model matrix, so positions must already be in the space uViewProj starts from.
const char* const COLOR_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Alpha is multiplied as well as colour, so a white texel passes the vertex colour through
// unchanged.
const char* const COLOR_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The same single triangle as the sky's, with uv running from 0 to 2 so that the visible part
// spans exactly 0 to 1.
const char* const FULL_SCREEN_VERTEX = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so the source's alpha never reaches the target.
const char* const COPY_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSource, vUv).rgb, 1.0);
}
)";

} // namespace Crashmoor::Shaders
