#pragma once
// JoystickView: draws the VirtualJoystick on its object — a ring filling the stick's
// rectangle and a handle disc where the stick points — and is the target its finger hits.

#include "platform/ui/Graphic.h"

namespace Crashmoor {

class JoystickView : public Graphic {
public:
    JoystickView() { _color = Color(1.0f, 1.0f, 1.0f, 0.55f); }
    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    static void Describe(Fields<JoystickView>& f);

private:
    Color _handleColor{1.0f, 0.84f, 0.0f, 0.9f};
    float _handleSize = 0.45f; // of the ring's diameter
};

} // namespace Crashmoor
