#pragma once
// The renderer's GLSL ES 3.00 programs, as source text. Attribute locations match the
// vertex layouts of GraphicsDevice.h: 0 position, 1 normal, 2 uv, 3-6 the instance's world
// matrix, 7 its tint, 8 a vertex colour.

namespace Crashmoor::Shaders {

// Lit meshes: sun with a shadow map (four-tap percentage-closer filter), sky and ground
// ambient, a little specular and rim light, main map × main colour × tint, a detail map laid
// over in the detail colour by its alpha, a damage map that scorches where it is dark, fog.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Depth only, from the sun (the shadow map).
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
// The sky: a gradient from the horizon to the zenith, the ground colour below the horizon
// and a glow around the sun, drawn behind everything.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
// Textured, vertex-coloured triangles (particles, the UI).
extern const char* const COLOR_VERTEX;
extern const char* const COLOR_FRAGMENT;
// Full-screen passes: the vertex stage every pass shares, and the plain copy.
extern const char* const FULL_SCREEN_VERTEX;
extern const char* const COPY_FRAGMENT;

} // namespace Crashmoor::Shaders
