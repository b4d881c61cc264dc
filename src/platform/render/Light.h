#pragma once
// Light: the sun of a scene — a directional light shining along its object's forward axis,
// with the ambient light of the sky (from above) and of the ground (from below).
//
// One sun is drawn (the first enabled one found); it casts the scene's only shadow map,
// fitted around everything that casts shadows. Intensity 1 is a clear midday; shadow
// strength 0 draws no shadows, 1 fully dark ones.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Crashmoor {

template <class T>
class Fields;

class Light : public Component {
public:
    const Color& GetColor() const { return _color; }
    float Intensity() const { return _intensity; }
    const Color& AmbientSky() const { return _ambientSky; }
    const Color& AmbientGround() const { return _ambientGround; }
    float ShadowStrength() const { return _shadowStrength; }
    Vector3 Direction() const;

    static Light* Sun();

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<Light>& f);

private:
    Color _color{1.0f, 0.96f, 0.88f, 1.0f};
    float _intensity = 1.0f;
    Color _ambientSky{0.46f, 0.52f, 0.62f, 1.0f};
    Color _ambientGround{0.30f, 0.27f, 0.24f, 1.0f};
    float _shadowStrength = 0.75f;
};

} // namespace Crashmoor
