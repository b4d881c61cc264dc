#pragma once
// Camera: the eye the scene is drawn from, at its object's pose (looking along +z, up +y).
//
// Field of view is vertical, in degrees; clip planes in metres. Projection is left-handed
// (glm::perspectiveLH) to match the game's frame. Screen points are pixels with the origin
// at the bottom left and y up (as Input's mouse position and the UI use); z is the distance
// in front of the camera along its view axis (negative: behind it). The screen size is the
// window's drawable size, set by the renderer each frame (1280 × 720 until a window says
// otherwise, so headless projections work too). The camera also says what is behind the
// scene: a sky gradient from the horizon colour to the zenith colour, and fog from
// `_fogStart` to `_fogEnd` metres fading to the horizon colour.
// Main() is the enabled camera with the highest `_depth` (the first found on ties).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Crashmoor {

template <class T>
class Fields;

class Camera : public Component {
public:
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    void SetClipPlanes(float nearClip, float farClip);
    int Depth() const { return _depth; }

    const Color& ZenithColor() const { return _zenithColor; }
    const Color& HorizonColor() const { return _horizonColor; }
    const Color& GroundColor() const { return _groundColor; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    float Aspect() const;

    // World point -> (x, y) screen pixels and z the depth in metres along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A screen pixel at depth z metres -> world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    static Camera* Main();
    static Vector2 ScreenSize();
    static void SetScreenSize(int width, int height);

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<Camera>& f);

private:
    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 600.0f;
    int _depth = 0;
    Color _zenithColor{0.36f, 0.58f, 0.92f, 1.0f};
    Color _horizonColor{0.80f, 0.88f, 0.96f, 1.0f};
    Color _groundColor{0.45f, 0.50f, 0.45f, 1.0f};
    float _fogStart = 60.0f;
    float _fogEnd = 320.0f;
};

} // namespace Crashmoor
