#pragma once
// Graphic: the base of every drawn UI element (images, texts, the joystick, masks).
//
// It has a colour (multiplied by the alpha of the alpha groups above it) and says whether
// pointers hit it (`_raycastTarget`); an element that is not a target lets pointers through
// to what lies below. Each frame the UI system asks it for its triangles in screen pixels
// (Build), in drawing order — parents before children, earlier siblings first, so later
// ones draw on top and are hit first. UiMesh collects those triangles in runs, one per
// texture change: the UI atlas (glyphs and built-in sprites, texture null) unless a graphic
// asks for its own texture with SetTexture before adding triangles. Neighbours drawing
// from the same texture share one run, so a window of atlas sprites and texts is one draw.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/ui/UiRect.h"

#include <string>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;

class Texture2D;

class UiMesh {
public:
    struct Batch {
        const Texture2D* texture; // null: the UI atlas
        int first;
        int count;
    };
    void Clear() {
        _vertices.clear();
        _batches.clear();
        _texture = nullptr;
    }
    // The texture the next triangles sample (null: the UI atlas). Valid until the frame is drawn.
    void SetTexture(const Texture2D* texture) { _texture = texture; }
    void Triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& ua, const Vector2& ub,
                  const Vector2& uc, uint32_t rgba);
    void Quad(const UiRect& rect, const Vector2& uvMin, const Vector2& uvMax, const Color& color);
    const std::vector<ColorVertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    std::vector<ColorVertex> _vertices;
    std::vector<Batch> _batches;
    const Texture2D* _texture = nullptr;
};

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool t) { _raycastTarget = t; }

    // Adds this element's triangles for `rect` with its colour's alpha times `alpha`.
    virtual void Build(UiMesh& mesh, const UiRect& rect, float alpha) = 0;
    // Whether a pointer at `p` hits the element laid out at `rect`.
    virtual bool HitTest(const UiRect& rect, const Vector2& p) const { return rect.Contains(p); }

    // The colour and target fields, for the Describe of each kind of graphic.
    template <class T>
    static void DescribeGraphic(Fields<T>& f) {
        f.Add("_color", &T::_color);
        f.Add("_raycastTarget", &T::_raycastTarget);
    }

protected:
    Color _color{1.0f};
    bool _raycastTarget = true;
};

} // namespace Crashmoor
